// Counting throughput: 1,023 words (a tenth of them two-word phrases) searched
// in normalised document lines of about ten running words, a third of them
// list words. Bytes processed are the bytes of line text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"
#include "synthetic_words.h"

namespace {

// The list words, the normalised lines they are searched in, and the lines' total length for the
// bytes-processed figure.
struct Corpus {
  std::vector<std::string> words;
  std::vector<std::string> lines;
  std::size_t bytes = 0;
};

Corpus makeCorpus(std::size_t wordCount, std::size_t lineCount) {
  // Fixed seed, so every run counts the same lines.
  std::mt19937 random(42);
  Corpus corpus;
  corpus.words = coword::bench::listWords(random, wordCount);
  for (std::size_t i = 0; i < lineCount; ++i) {
    std::string line;
    for (int token = 0; token < 10; ++token) {
      // One token in three is a list word, the rest pseudo-words.
      line += random() % 3 == 0 ? corpus.words[random() % wordCount]
                                : coword::bench::pseudoWord(random);
      // Every token, the last included, is followed by a blank.
      line += ' ';
    }
    // Lines are normalised before timing, and bytes are measured after normalisation, as the
    // counter sees them.
    corpus.lines.push_back(coword::normalizeTerm(line));
    corpus.bytes += corpus.lines.back().size();
  }
  return corpus;
}

void CountAllWordsInOnePass(benchmark::State& state) {
  const Corpus corpus = makeCorpus(static_cast<std::size_t>(state.range(0)), 200000);
  coword::OccurrenceCounter counter(corpus.words);
  for (auto _ : state) {
    // Resets the counts, so each iteration counts the same 200,000 lines from zero.
    counter.clear();
    for (const std::string& line : corpus.lines) counter.addLine(line);
    // Reading a count keeps the counting from being optimised away.
    benchmark::DoNotOptimize(counter.count(0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}
BENCHMARK(CountAllWordsInOnePass)->Arg(1023)->Unit(benchmark::kMillisecond);

void BuildCounter(benchmark::State& state) {
  // No lines are needed; only the counter's construction from the 1,023 words is timed.
  const Corpus corpus = makeCorpus(1023, 0);
  for (auto _ : state) {
    coword::OccurrenceCounter counter(corpus.words);
    benchmark::DoNotOptimize(counter.wordCount());
  }
}
BENCHMARK(BuildCounter)->Unit(benchmark::kMillisecond);

}  // namespace
