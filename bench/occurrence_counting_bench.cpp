// Counting throughput: 1,023 words (a tenth of them two-word phrases) searched
// in normalised document lines of about ten running words, a third of them
// list words. Bytes processed are the bytes of line text.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"

namespace {

std::string pseudoWord(std::mt19937& random) {
  static const char* const syllables[] = {"KA", "TO", "MI", "RU", "BE", "LO", "NI", "DA",
                                          "PE", "GU", "HO", "VI", "ZA", "FO", "TI", "MU"};
  std::string word;
  for (int n = 2 + static_cast<int>(random() % 3); n > 0; --n) word += syllables[random() % 16];
  return word;
}

struct Corpus {
  std::vector<std::string> words;
  std::vector<std::string> lines;
  std::size_t bytes = 0;
};

Corpus makeCorpus(std::size_t wordCount, std::size_t lineCount) {
  std::mt19937 random(42);
  std::set<std::string> taken;
  Corpus corpus;
  while (corpus.words.size() < wordCount) {
    std::string word = pseudoWord(random);
    if (random() % 10 == 0) {
      word += ' ';
      word += pseudoWord(random);
    }
    if (taken.insert(word).second) corpus.words.push_back(word);
  }
  for (std::size_t i = 0; i < lineCount; ++i) {
    std::string line;
    for (int token = 0; token < 10; ++token) {
      line += random() % 3 == 0 ? corpus.words[random() % wordCount] : pseudoWord(random);
      line += ' ';
    }
    corpus.lines.push_back(coword::normalizeTerm(line));
    corpus.bytes += corpus.lines.back().size();
  }
  return corpus;
}

void CountAllWordsInOnePass(benchmark::State& state) {
  const Corpus corpus = makeCorpus(static_cast<std::size_t>(state.range(0)), 200000);
  coword::OccurrenceCounter counter(corpus.words);
  for (auto _ : state) {
    counter.clear();
    for (const std::string& line : corpus.lines) counter.addLine(line);
    benchmark::DoNotOptimize(counter.count(0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}
BENCHMARK(CountAllWordsInOnePass)->Arg(1023)->Unit(benchmark::kMillisecond);

void BuildCounter(benchmark::State& state) {
  const Corpus corpus = makeCorpus(1023, 0);
  for (auto _ : state) {
    coword::OccurrenceCounter counter(corpus.words);
    benchmark::DoNotOptimize(counter.wordCount());
  }
}
BENCHMARK(BuildCounter)->Unit(benchmark::kMillisecond);

}  // namespace
