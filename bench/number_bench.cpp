// Field text throughput: the matrices store hundreds of millions of values as
// text (cosines and ratios in 12-wide fields with 6 decimals, statistics with
// 3 or 6 decimals, counts as 7- to 10-wide integers) and read them back.
// Items are field values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/number.h"
#include "base/number_text.h"

namespace {

// 65,536 values per batch, shared by every benchmark here, so items processed per iteration are
// always this count.
constexpr std::size_t kValues = 1 << 16;

// Cosines, ratios and chi-square contributions: mostly below 1, some up to a
// few thousand, a few negative differences.
std::vector<double> typicalReals() {
  // A fixed seed keeps the same values from run to run, so timings of different builds compare
  // like with like.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> values(kValues);
  for (double& v : values) {
    // The cast gives an exponent from -1 to 3, so a value falls in [0, 0.1), [0, 1), and so on up
    // to [0, 1000); for example, 4 from the modulo scales by 10^3.
    v = unit(random) * std::pow(10.0, static_cast<int>(random() % 5) - 1);
    // About one value in eight is negated, for the negative differences.
    if (random() % 8 == 0) v = -v;
  }
  return values;
}

// Counts from 0 to 99,999 have at most five digits, so they fit both the 7- and the 10-wide fields
// measured below.
std::vector<coword::Number> typicalCounts() {
  std::mt19937_64 random(43);
  std::vector<coword::Number> values;
  for (std::size_t i = 0; i < kValues; ++i) {
    values.push_back(coword::Number::integer(static_cast<std::int64_t>(random() % 100000)));
  }
  return values;
}

// The benchmark's two arguments are the field width and the number of decimals, as paired in the
// registration.
void FormatReal(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int decimals = static_cast<int>(state.range(1));
  const std::vector<double> values = typicalReals();
  // 32 bytes hold the widest field here, 13, with room to spare.
  char out[32];
  for (auto _ : state) {
    for (const double v : values) {
      coword::formatRealInto(v, width, decimals, out);
      // Keeps the written field alive so the formatting is not dropped as unused.
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(FormatReal)->Args({12, 6})->Args({10, 3})->Args({13, 6})->Args({11, 3});

void RealNumberToField(benchmark::State& state) {
  std::vector<coword::Number> numbers;
  // The Numbers are built before timing, so only the conversion to field text is measured.
  for (const double v : typicalReals()) numbers.push_back(coword::Number::real(v, 6));
  char out[32];
  for (auto _ : state) {
    for (const coword::Number& n : numbers) {
      coword::numberToField(n, 12, 6, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}
BENCHMARK(RealNumberToField);

void IntegerNumberToField(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const std::vector<coword::Number> numbers = typicalCounts();
  char out[32];
  for (auto _ : state) {
    for (const coword::Number& n : numbers) {
      // Zero decimals: integer fields as the count matrices store them.
      coword::numberToField(n, width, 0, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}
BENCHMARK(IntegerNumberToField)->Arg(7)->Arg(10);

// The exact path alone, for scale: what every value would cost without the fast one.
void FormatRealExact(benchmark::State& state) {
  const std::vector<double> values = typicalReals();
  char out[32];
  for (auto _ : state) {
    for (const double v : values) {
      coword::formatRealExact(v, 12, 6, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(FormatRealExact);

// Produces the field texts the readers meet: counts through the integer writer when decimals is 0,
// reals through the real formatter otherwise.
std::vector<std::string> fieldTexts(int width, int decimals) {
  std::vector<std::string> texts;
  // One buffer of the field's width is reused; each value overwrites all of it before it is copied
  // into the vector.
  std::string text(static_cast<std::size_t>(width), ' ');
  if (decimals == 0) {
    for (const coword::Number& n : typicalCounts()) {
      coword::numberToField(n, width, 0, text.data());
      texts.push_back(text);
    }
    return texts;
  }
  for (const double v : typicalReals()) {
    coword::formatRealInto(v, width, decimals, text.data());
    texts.push_back(text);
  }
  return texts;
}

void FieldToNumber(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int decimals = static_cast<int>(state.range(1));
  const std::vector<std::string> texts = fieldTexts(width, decimals);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      // Only parsing is timed, since the texts were made before the loop.
      benchmark::DoNotOptimize(coword::fieldToNumber(text, width, decimals));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
// Two real layouts and one 7-wide count layout, each read back as it was written.
BENCHMARK(FieldToNumber)->Args({12, 6})->Args({10, 3})->Args({7, 0});

}  // namespace
