/*
 * Checks the chi-square stage on small corpora written as count tables. The observed tables step,
 * the removal of empty documents and the ratio table step run either as the stage runs them or as
 * the reference loops run them, each in a fresh working directory. Every file left behind is
 * compared byte for byte, and the failure messages are compared in their order. A hand-worked
 * example pins the exact cell texts, a second test shows that quitting at a value too wide still
 * leaves whole tables, and the last test runs the whole stage with each answer to the ratio
 * question.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/console.h"
#include "base/number.h"
#include "base/run_services.h"
#include "observed/empty_documents.h"
#include "observed/observed_tables_step.h"
#include "observed/ratio_table_step.h"
#include "reference_stage.h"
#include "stages/chisq_stage.h"
#include "stages/similarity_procedure.h"
#include "support/recording_failures.h"
#include "support/stage_fixture.h"
#include "table/work_areas.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

using Counts = std::vector<std::vector<std::int64_t>>;
using testing::readTable;

// What one run leaves: the bytes of each file in the working directory, keyed by file name, and
// the failure messages in the order they came.
struct StageResult {
  std::map<std::string, std::string> files;
  std::vector<std::string> failures;
};

// Runs the steps (or the reference loops of reference_stage.h) in a directory
// of their own and takes every file left there.
StageResult runSteps(const Counts& counts, int words, bool reference) {
  testing::WorkingDirectory directory;
  // Every failure is recorded and answered with the default decision, so the steps go on past a
  // value too wide instead of stopping, and the messages are kept for comparison.
  testing::RecordingFailures handling({Decision::Default});
  // Six decimals, as the 12-wide cells of chisq, expected and tfidf show them, for example
  // 0.166667.
  setDecimalsSetting(6);
  // The cells whose counts were too wide for the matrix come back from here: the reference loops
  // start from their exact values, and the steps are handed them directly.
  const OverflowedCells countCells = testing::writeCorpusTables(counts, words);
  if (reference) {
    testing::KeptFields kept = testing::KeptFields::ofCounts(countCells);
    testing::referenceObservedTables(kept);
    testing::referenceRemoveEmptyDocuments(kept);
    testing::referenceRatioTable(kept);
  } else {
    // The steps hand on what overflowed: the count cells and the kept expected values go to the
    // removal of empty documents, and its result goes to the ratio table.
    const ObservedTables observed = buildObservedTables(countCells);
    buildRatioTable(removeEmptyDocuments({countCells, observed.keptExpected}));
  }
  // Every area is closed before the files are read, so the bytes taken are those of the finished
  // tables.
  workAreas().closeAllAreas();
  return {directory.files(), handling.messages()};
}

// Three documents and two words: row totals 2, 2 and 0, column totals 3 and 1, and T = 4; the
// third document is empty.
const Counts kWorkedExample{{2, 0}, {1, 1}, {0, 0}};

TEST(ChisqStage, WorkedExampleLeavesTheTablesItDescribes) {
  testing::WorkingDirectory directory;
  testing::RecordingFailures handling({Decision::Default});
  setDecimalsSetting(6);
  testing::writeCorpusTables(kWorkedExample, 2);

  const WordStatistics statistics = buildObservedTables().statistics;
  workAreas().closeAllAreas();
  using Table = std::vector<std::vector<std::string>>;
  // Expected value = row total x column total / T. Document 1, word 1 gives 2 x 3 / 4 = 1.5, so
  // its chi-square is (2 - 1.5)^2 / 1.5 = 0.166667, and word 2 gives (0 - 0.5)^2 / 0.5 = 0.5. The
  // empty document has expected 0 and keeps its counts, all 0. The last column is the row total.
  EXPECT_EQ(readTable("chisq.dbf"), (Table{{"    0.166667", "    0.500000", "       2"},
                                           {"    0.166667", "    0.500000", "       2"},
                                           {"    0.000000", "    0.000000", "       0"}}));
  // No value was too wide: the tables the next step deletes unread hold no record.
  EXPECT_TRUE(readTable("obs_exp.dbf").empty());
  EXPECT_TRUE(readTable("obsexp.dbf").empty());
  // tfidf = count x (log2 D - log2 df) with D = 3. Word 1 is in 2 documents, so 2 x (1.584963 - 1)
  // = 1.169925; word 2 is in 1 document, so 1 x 1.584963.
  EXPECT_EQ(readTable("tfidf.dbf"), (Table{{"    1.169925", "    0.000000", "       2"},
                                           {"    0.584963", "    1.584963", "       2"},
                                           {"    0.000000", "    0.000000", "       0"}}));
  // Column sums of each table. Chi-square 0.166667 twice makes 0.333334, the sum of the cells as
  // written and not 1/3. Absolute differences give 0.5 + 0.5. Ratios give 2/1.5 + 1/1.5 = 2 for
  // word 1. tfidf gives 1.169925 + 0.584963 = 1.754888.
  EXPECT_EQ(readTable("words.dbf"),
            (Table{{"WORD1" + std::string(35, ' '), "v1        ", "       3", "    0.333334",
                    "    1.000000", "    2.000000", "    1.754888"},
                   {"WORD2" + std::string(35, ' '), "v2        ", "       1", "    1.000000",
                    "    1.000000", "    2.000000", "    1.584963"}}));
  // Handed forward as the word list stores them.
  EXPECT_EQ(statistics.fields,
            (std::vector<std::string>{"WORDFRQ", "CHI_SQ", "OBS_EXP", "TFIDF", "OBSEXP"}));
  // The handed-on rows follow the order of the fields above, so the ratio and tfidf values swap
  // places against the columns of words.dbf.
  EXPECT_EQ(statistics.rows, (std::vector<std::vector<std::string>>{
                                 {"3", "0.333334", "1.000000", "1.754888", "2.000000"},
                                 {"1", "1.000000", "1.000000", "1.584963", "2.000000"}}));

  // The third document, with row total 0, leaves matrix and expected, while chisq and tfidf keep
  // all three records.
  removeEmptyDocuments();
  EXPECT_FALSE(std::filesystem::exists("obsexp.dbf"));
  EXPECT_FALSE(std::filesystem::exists("obs_exp.dbf"));
  EXPECT_EQ(readTable("matrix.dbf"), (Table{{"      2", "      0"}, {"      1", "      1"}}));
  EXPECT_EQ(readTable("expected.dbf"), (Table{{"    1.500000", "    0.500000", "       2"},
                                              {"    1.500000", "    0.500000", "       2"}}));
  EXPECT_EQ(readTable("chisq.dbf").size(), 3u);
  EXPECT_EQ(readTable("tfidf.dbf").size(), 3u);

  // The ratio table divides the packed matrix by the packed expected values with three decimals:
  // 2/1.5 = 1.333, 0/0.5 = 0.000, 1/1.5 = 0.667 and 1/0.5 = 2.000.
  buildRatioTable();
  workAreas().closeAllAreas();
  EXPECT_EQ(readTable("obsexp.dbf"), (Table{{"      1.333", "      0.000"}, {"      0.667", "      2.000"}}));
  EXPECT_TRUE(handling.messages().empty());
}

// Every file the steps leave equals, byte for byte, what the reference loops
// (reference_stage.h) leave, and the same failures come in the same order.
TEST(ChisqStage, LeavesTheFilesOfTheRecordByRecordDefinition) {
  // The named cases cover edge cases and each kind of overflow; any name holding "overflow" or
  // "too wide" must lead to at least one failure below.
  std::vector<std::pair<std::string, Counts>> cases{
      {"worked example", kWorkedExample},
      {"no documents", {}},
      {"no word anywhere (T = 0)", {{0, 0, 0}, {0, 0, 0}}},
      {"a word everywhere and one nowhere", {{3, 0, 1}, {1, 0, 2}, {5, 0, 0}}},
      {"every document empty but one", {{0, 0}, {0, 0}, {4, 1}, {0, 0}}},
      {"overflows in every table", {{99999, 0}, {0, 1}, {0, 1}, {0, 1}}},
      {"counts too wide for the cells", {{150000, 3}, {2, 0}}},
      {"counts too wide for the matrix", {{20000000, 3}, {2, 0}, {0, 0}}},
      {"ratio overflow", {{9999999, 0, 0}, {0, 1, 1}, {0, 0, 1}}},
  };
  // A fixed seed makes the six random corpora the same on every run: 1 to 25 documents and 1 to 9
  // words each.
  std::mt19937_64 random(99);
  for (int round = 0; round < 6; ++round) {
    const int documents = 1 + static_cast<int>(random() % 25);
    const int words = 1 + static_cast<int>(random() % 9);
    Counts counts(static_cast<std::size_t>(documents), std::vector<std::int64_t>(static_cast<std::size_t>(words), 0));
    for (auto& row : counts) {
      // About one cell in three draws a count from 0 to 6; all other cells are 0.
      for (auto& count : row) count = random() % 3 == 0 ? static_cast<std::int64_t>(random() % 7) : 0;
    }
    cases.emplace_back("random corpus " + std::to_string(round), counts);
  }
  for (const auto& [name, counts] : cases) {
    SCOPED_TRACE(name);
    // With no documents the corpus still gets three words, since the row width cannot be taken
    // from an empty list.
    const int words = counts.empty() ? 3 : static_cast<int>(counts[0].size());
    const StageResult reference = runSteps(counts, words, true);
    const StageResult fast = runSteps(counts, words, false);
    EXPECT_EQ(fast.failures, reference.failures);
    if (name.find("overflow") != std::string::npos || name.find("too wide") != std::string::npos) {
      EXPECT_FALSE(reference.failures.empty());
    }
    // The same set of files: equal counts, then each reference file must be found in the fast run
    // with equal bytes.
    ASSERT_EQ(fast.files.size(), reference.files.size());
    for (const auto& [file, bytes] : reference.files) {
      SCOPED_TRACE(file);
      ASSERT_TRUE(fast.files.count(file));
      EXPECT_TRUE(fast.files.at(file) == bytes) << "files differ";
    }
  }
}

}  // namespace
}  // namespace coword

namespace coword {
namespace {

// The files the observed tables step leaves, by the steps quitting at the first
// value too wide, or by the reference loops going on past every one.
StageResult observedTablesStep(const Counts& counts, bool reference) {
  testing::WorkingDirectory directory;
  // The reference loops get the default decision and go on past every value too wide; the steps
  // get no decision, so the first such value stops them with RunStopped.
  testing::RecordingFailures handling(reference ? std::vector<Decision>{Decision::Default}
                                                : std::vector<Decision>{});
  setDecimalsSetting(6);
  // counts[0] is read here, so every case passed in must have at least one document.
  const OverflowedCells countCells = testing::writeCorpusTables(counts, static_cast<int>(counts[0].size()));
  if (reference) {
    testing::KeptFields kept = testing::KeptFields::ofCounts(countCells);
    testing::referenceObservedTables(kept);
  } else {
    EXPECT_THROW(buildObservedTables(countCells), RunStopped);
  }
  workAreas().closeAllAreas();
  return {directory.files(), handling.messages()};
}

// Quit at the first value too wide: the run stops there, and the tables on
// disk are whole tables that open with every record written, the difference
// and first ratio tables too: as the reference loops leave them when they go
// on past every value too wide.
TEST(ChisqStage, QuitAtAValueTooWideStopsTheRunWithTablesWhole) {
  {
    testing::WorkingDirectory directory;
    testing::RecordingFailures quitting;
    setDecimalsSetting(6);
    testing::writeCorpusTables({{99999, 0}, {0, 1}, {0, 1}, {0, 1}}, 2);
    EXPECT_THROW(buildObservedTables(), RunStopped);
    workAreas().closeAllAreas();
    // Only the first failure is reported before the run stops.
    EXPECT_EQ(quitting.messages(), (std::vector<std::string>{"Error TABLES/1021  Data width error: V1"}));
    // There are four documents, so each of the five tables must hold four records although the run
    // stopped.
    for (const char* table : {"chisq.dbf", "expected.dbf", "obs_exp.dbf", "obsexp.dbf", "tfidf.dbf"}) {
      EXPECT_EQ(readTable(table).size(), 4u) << table;
    }
  }
  for (const auto& [name, counts] : std::vector<std::pair<std::string, Counts>>{
           {"a chi-square too wide", {{99999, 0}, {0, 1}, {0, 1}, {0, 1}}},
           {"a count too wide for the cells", {{150000, 3}, {2, 0}}},
           {"a first ratio too wide", {{9999999, 0, 0}, {0, 1, 1}, {0, 0, 1}}}}) {
    SCOPED_TRACE(name);
    const StageResult reference = observedTablesStep(counts, true);
    const StageResult quitting = observedTablesStep(counts, false);
    // The steps report one failure and stop, while the reference loops may report more; only the
    // first message of each must match.
    ASSERT_EQ(quitting.failures.size(), 1u);
    ASSERT_FALSE(reference.failures.empty());
    EXPECT_EQ(quitting.failures[0], reference.failures[0]);
    for (const char* table : {"chisq.dbf", "expected.dbf", "obs_exp.dbf", "obsexp.dbf", "tfidf.dbf"}) {
      SCOPED_TRACE(table);
      ASSERT_TRUE(quitting.files.count(table) && reference.files.count(table));
      EXPECT_TRUE(quitting.files.at(table) == reference.files.at(table)) << "tables differ";
    }
  }
}

}  // namespace
}  // namespace coword

namespace coword {
namespace {

// The whole stage on the worked example, with each answer to the question.
TEST(ChisqStage, TheAnswerDecidesWhetherTheRatioTableIsMade) {
  // Answering y makes the ratio table and its files; answering n makes none of them.
  for (const auto& [answer, ratioTable] : {std::pair{"y", true}, std::pair{"n", false}}) {
    SCOPED_TRACE(answer);
    testing::WorkingDirectory directory;
    testing::RecordingFailures handling({Decision::Default});
    testing::writeCorpusTables(kWorkedExample, 2);
    cosineStage(testing::stageSettingsOfTables());  // the ratio use takes its structure from the count use's copy
    MemoryConsole console;
    console.keys().typeLater(keysOf(answer));
    {
      // The run services are replaced for this block only: the console supplies the typed answer,
      // and the decimals are set to 2.
      const ScopedRunServices answering([&](RunServices& s) {
        s.console = &console;
        s.decimals = 2;
      });
      chisqStage(testing::stageSettingsOfTables());
      // The stage runs with 6 decimals, whatever the services held.
      EXPECT_EQ(decimalsSetting(), 6);
    }
    if (!ratioTable) {
      // After n, the stage leaves no table open in areas 1 to 7.
      for (int area = 1; area <= 7; ++area) EXPECT_EQ(workAreas().table(area), nullptr) << area;
    }
    workAreas().closeAllAreas();
    for (const char* file : {"chisq.dbf", "expected.dbf", "matrix.dbf", "tfidf.dbf", "words.dbf"}) {
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    // The difference table never outlives the stage, whatever the answer.
    EXPECT_FALSE(std::filesystem::exists("obs_exp.dbf"));
    for (const char* file : {"obsexp.dbf", "coocc2.dbf", "cosine2.dbf", "cos_oe.dat", "obsexp.txt"}) {
      EXPECT_EQ(std::filesystem::exists(file), ratioTable) << file;
    }
    EXPECT_EQ(readTable("matrix.dbf").size(), 2u);
    EXPECT_EQ(readTable("chisq.dbf").size(), 3u);
    if (ratioTable) {
      // Document 2, word 2: 1 / 0.5, with three decimals.
      EXPECT_EQ(readTable("obsexp.dbf")[1][1], "      2.000");
    }
    EXPECT_TRUE(handling.messages().empty());
  }
}

}  // namespace
}  // namespace coword
