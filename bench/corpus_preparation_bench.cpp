// The whole corpus preparation of a run: 20,000 documents of about 20 lines,
// a word file of 1,023 words (a tenth of them phrases) with LF line ends, half
// of the documents with CR LF line ends. Counters give each phase's seconds.
//
// The corpus is written once into a fresh directory under the system's
// temporary directory, which the benchmark works in and removes at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "corpus/line_tables.h"
#include "corpus/occurrence_matrix.h"
#include "corpus/word_list.h"
#include "synthetic_words.h"
#include "table/work_areas.h"

namespace {

void writeCorpus(int documents, int lines, int wordCount) {
  std::mt19937 random(2024);
  const std::vector<std::string> words =
      coword::bench::listWords(random, static_cast<std::size_t>(wordCount));
  std::ofstream wordFile("words.txt", std::ios::binary);
  for (const std::string& word : words) wordFile << word << '\n';

  for (int k = 1; k <= documents; ++k) {
    const char* lineEnd = random() % 2 ? "\r\n" : "\n";
    std::string text;
    for (int line = 0; line < lines; ++line) {
      for (int token = 0; token < 10; ++token) {
        text +=
            random() % 3 == 0 ? words[random() % words.size()] : coword::bench::pseudoWord(random);
        text += token < 9 ? " " : lineEnd;
      }
    }
    std::ofstream("TEXT" + std::to_string(k) + ".TXT", std::ios::binary) << text;
  }
}

double secondsOf(const std::function<void()>& phase) {
  const auto start = std::chrono::steady_clock::now();
  phase();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WholePreparation(benchmark::State& state) {
  const int documents = static_cast<int>(state.range(0));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::string directory = (std::filesystem::temp_directory_path() / "coword-bench-XXXXXX").string();
  if (!::mkdtemp(directory.data())) {
    state.SkipWithError("no scratch directory");
    return;
  }
  std::filesystem::current_path(directory);
  writeCorpus(documents, 20, 1023);

  double convert = 0, words = 0, lineTables = 0, matrix = 0, counting = 0;
  for (auto _ : state) {
    coword::setUpWordList();
    coword::DocumentsTakenAsEmpty empty;
    coword::DocumentsWithLongLines longLines;
    convert += secondsOf([&] { empty = coword::convertDocuments(documents); });
    words += secondsOf([&] { coword::prepareWordList("words.txt"); });
    lineTables += secondsOf([&] { longLines = coword::prepareLineTables(documents, empty); });
    matrix += secondsOf([&] { coword::createOccurrenceMatrix(); });
    counting += secondsOf([&] { coword::countOccurrencesForAll(documents, longLines); });
    coword::workAreas().closeAllAreas();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["convert_s"] = convert / runs;
  state.counters["wordlist_s"] = words / runs;
  state.counters["linetables_s"] = lineTables / runs;
  state.counters["matrix_s"] = matrix / runs;
  state.counters["counting_s"] = counting / runs;

  std::filesystem::current_path(previous);
  std::filesystem::remove_all(directory);
}
BENCHMARK(WholePreparation)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
