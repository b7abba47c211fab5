// The COSINE stage end to end on a synthetic occurrence matrix: D documents of
// about 200 word occurrences drawn from 1,023 words with a Zipf-like law (a
// hundred or so distinct words per document), every word in at least one
// document. Each iteration runs the whole count use in a folder of its own:
// working copy, column norms, co-occurrence and cosine tables, DL, Pajek and
// label files, the delimited copy. Counters: documents, words, and the peak
// resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/report_channel.h"
#include "base/run_services.h"
#include "going_on.h"
#include "stages/similarity_procedure.h"
#include "table/table.h"
#include "table/work_areas.h"
#include "support/stage_settings_of_tables.h"

namespace {

using namespace coword;

constexpr int kWords = 1023;
constexpr int kOccurrencesPerDocument = 200;

// "V12", built without operator+ on a literal (which GCC 12 misreports).
std::string numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

void writeWordList() {
  std::vector<FieldSpec> specs{{"WORD", FieldType::Character, 40, 0},
                               {"VARNAME", FieldType::Character, 10, 0}};
  std::unique_ptr<Table> words = Table::create("words.dbf", specs);
  std::string record(words->recordLength(), ' ');
  for (int w = 1; w <= kWords; ++w) {
    std::fill(record.begin(), record.end(), ' ');
    const std::string word = numbered("WORD", w);
    const std::string variable = numbered("v", w);
    record.replace(1, word.size(), word);
    record.replace(41, variable.size(), variable);
    words->appendRecord(record.data());
  }
  words->close();
}

void writeOccurrenceMatrix(int documents) {
  std::vector<FieldSpec> specs;
  for (int w = 1; w <= kWords; ++w)
    specs.push_back({numbered("V", w), FieldType::Numeric, 7, 0});
  std::unique_ptr<Table> matrix = Table::create("matrix.dbf", specs);
  std::vector<double> weights;
  for (int w = 1; w <= kWords; ++w) weights.push_back(1.0 / w);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  std::mt19937 random(20240);
  const std::size_t length = matrix->recordLength();
  constexpr int kBlock = 256;
  std::vector<char> block;
  std::vector<int> counts(kWords);
  char text[8];
  for (int d = 0; d < documents; d += kBlock) {
    const int inBlock = std::min(kBlock, documents - d);
    block.assign(static_cast<std::size_t>(inBlock) * length, ' ');
    for (int i = 0; i < inBlock; ++i) {
      std::fill(counts.begin(), counts.end(), 0);
      for (int k = 0; k < kOccurrencesPerDocument; ++k)
        ++counts[static_cast<std::size_t>(zipf(random))];
      ++counts[static_cast<std::size_t>((d + i) % kWords)];
      char* record = block.data() + static_cast<std::size_t>(i) * length;
      for (int w = 0; w < kWords; ++w) {
        numberToField(Number::integer(counts[static_cast<std::size_t>(w)]), 7, 0, text);
        std::copy(text, text + 7, record + 1 + 7 * w);
      }
    }
    matrix->appendRecords(block.data(), static_cast<std::size_t>(inBlock));
  }
  matrix->close();
}

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void CosineStage(benchmark::State& state) {
  const int documents = static_cast<int>(state.range(0));
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("coword-similarity-bench-" + std::to_string(documents));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  writeWordList();
  writeOccurrenceMatrix(documents);
  // The most frequent words' sums of squares outgrow their 7-digit fields on a
  // large corpus; the user goes on with Default, as here.
  const ScopedRunServices goingOn(bench::goOnThroughFailures);
  for (auto _ : state) {
    cosineStage(testing::stageSettingsOfTables());
    state.PauseTiming();
    reportChannel().endOfRun();
    state.ResumeTiming();
  }
  state.counters["documents"] = documents;
  state.counters["words"] = kWords;
  state.counters["peak_MiB"] = static_cast<double>(peakResidentKiB()) / 1024.0;
  std::filesystem::current_path(home);
  std::filesystem::remove_all(folder);
}
BENCHMARK(CosineStage)->Arg(1000)->Arg(20000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
