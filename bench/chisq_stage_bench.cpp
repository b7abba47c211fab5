// The observed/expected stage on a synthetic occurrence matrix shaped like the
// benchmark corpora: D documents of about 200 running words of which 30 % come
// from a 1,023-word list with a Zipf-like law, each list word at least once.
// Times the chi-square, expected-value, difference, first ratio and tf-idf
// tables, the word statistics, the empty-document removal, the ratio table and
// the similarity procedure's ratio use, end to end on files. The count use runs
// untimed before it, since the ratio use copies the structure of its working
// copy. Reports peak resident memory and the bytes of the tables the stage
// leaves.
//
//   build/release/bench/chisq_stage_bench --benchmark_filter=20000
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/number.h"
#include "base/report_channel.h"
#include "base/run_services.h"
#include "going_on.h"
#include "observed/empty_documents.h"
#include "observed/observed_tables_step.h"
#include "observed/ratio_table_step.h"
#include "stages/similarity_procedure.h"
#include "table/table.h"
#include "table/work_areas.h"
#include "support/stage_settings_of_tables.h"

namespace {

constexpr int kWords = 1023;

std::string numbered(const char* prefix, std::int64_t n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// Writes matrix.dbf and words.dbf into the current directory.
void writeCorpus(int documents, double listTokensPerDocument) {
  using coword::FieldType;
  std::vector<coword::FieldSpec> fields;
  for (int w = 1; w <= kWords; ++w) fields.push_back({numbered("V", w), FieldType::Numeric, 7, 0});
  auto matrix = coword::Table::create("matrix.dbf", fields);
  std::vector<double> cumulative(kWords);
  double total = 0;
  for (int w = 0; w < kWords; ++w) cumulative[static_cast<std::size_t>(w)] = total += 1.0 / (w + 1);
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> unit(0.0, total);
  std::normal_distribution<double> tokens(listTokensPerDocument, std::sqrt(listTokensPerDocument));
  std::vector<std::int64_t> counts(kWords);
  std::string record(1 + 7 * kWords, ' ');
  for (int d = 0; d < documents; ++d) {
    std::fill(counts.begin(), counts.end(), 0);
    const int n = std::max(0, static_cast<int>(std::lround(tokens(random))));
    for (int t = 0; t < n; ++t) {
      const auto at = std::lower_bound(cumulative.begin(), cumulative.end(), unit(random));
      ++counts[static_cast<std::size_t>(std::min<std::ptrdiff_t>(at - cumulative.begin(), kWords - 1))];
    }
    for (int w = d; w < kWords; w += documents) ++counts[static_cast<std::size_t>(w)];
    for (int w = 0; w < kWords; ++w) {
      coword::numberToField(coword::Number::integer(counts[static_cast<std::size_t>(w)]), 7, 0,
                            record.data() + 1 + 7 * w);
    }
    matrix->appendRecord(record.data());
  }
  matrix->close();
  auto list = coword::Table::create("words.dbf", {{"WORD", FieldType::Character, 40, 0},
                                                  {"VARNAME", FieldType::Character, 10, 0}});
  for (int w = 1; w <= kWords; ++w) {
    list->appendBlank();
    list->setText(0, numbered("WORD", w));
    list->setText(1, numbered("v", w));
  }
  list->close();
}

void BM_ChisqStage(benchmark::State& state) {
  const int documents = static_cast<int>(state.range(0));
  const auto previous = std::filesystem::current_path();
  const auto folder = std::filesystem::temp_directory_path() / numbered("coword-chisq-bench-", documents);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const coword::ScopedRunServices goingOn(coword::bench::goOnThroughFailures);
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    coword::workAreas().closeAllAreas();
    writeCorpus(documents, static_cast<double>(state.range(1)));
    coword::cosineStage(coword::testing::stageSettingsOfTables());
    coword::reportChannel().endOfRun();
    coword::setDecimalsSetting(6);
    state.ResumeTiming();
    coword::buildObservedTables();
    coword::removeEmptyDocuments();
    coword::buildRatioTable();
    coword::runSimilarityProcedure(coword::SimilarityUse::Ratio,
                                   coword::testing::stageSettingsOfTables());
    coword::workAreas().closeAllAreas();
    state.PauseTiming();
    coword::reportChannel().endOfRun();
    bytes = 0;
    for (const char* name : {"chisq.dbf", "expected.dbf", "tfidf.dbf", "obsexp.dbf", "words.dbf", "matrix.dbf",
                             "obsexp2.dbf", "coocc2.dbf", "cosine2.dbf", "coocc_oe.dat", "cos_oe.dat",
                             "obsexp.txt"}) {
      bytes += std::filesystem::file_size(name);
    }
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["tables_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ChisqStage)
    ->ArgNames({"documents", "list_tokens"})
    ->Args({1000, 60})
    ->Args({20000, 60})
    ->Args({20000, 600})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
