/*
 * Tests ChisqTables, which pulls each document's counts from a DocumentCounts source and formats
 * records of the five observed tables plus per-word statistics, against the record-by-record
 * reference loops. runFast feeds in-memory counts through HeldCounts, cuts each formatted record
 * into 12-wide word fields and an 8-wide trailing field, and turns overflows into the same "table
 * FIELD record" strings the loops give, so expectSameTables can compare both. Other tests check
 * RatioTable against the reference ratio loops once empty documents are removed, the idf and
 * binary log helpers, and readStoredCell against fieldToNumber.
 */
#include "observed/chisq_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "base/failure.h"
#include "base/number.h"
#include "observed/observed_values.h"
#include "observed/ratio_table.h"
#include "observed/reference_loops.h"
#include "support/recording_failures.h"

namespace coword {
namespace {

using testing::Counts;
using testing::TextTable;

// Zero divisors yield 0, as the run's handling decides.
class ZeroDivisorsYieldZero : public ::testing::Test {
 protected:
  // The expected texts in these tests carry six decimals, matching this setting.
  void SetUp() override { setDecimalsSetting(6); }
  testing::RecordingFailures failures;  // anything but a zero divisor stops
};

// The counts of whole rows held in memory, read as the stage reads the
// matrix table: each document's nonzero counts, words ascending.
class HeldCounts : public DocumentCounts {
 public:
  // Holds a reference, so the Counts must outlive it; the word count is passed separately because
  // an empty Counts has no row to take it from.
  HeldCounts(const Counts& counts, int words) : counts_(counts), words_(words) {}
  int words() const override { return words_; }
  void rewind() override { next_ = 0; }
  // Yields the next row's nonzero counts with word indexes ascending, e.g. row {2, 0} gives {{0,
  // 2}}; an all-zero row still returns true with an empty vector, so an empty document is still a
  // document. After the last row it returns false until rewind.
  bool next(std::vector<WordCount>& counts) override {
    if (next_ == counts_.size()) return false;
    // The caller reuses one vector across calls, so the previous row's entries must go first.
    counts.clear();
    const std::vector<std::int64_t>& row = counts_[next_++];
    for (std::size_t w = 0; w < row.size(); ++w) {
      if (row[w] != 0) counts.push_back({static_cast<int>(w), row[w]});
    }
    return true;
  }

 private:
  const Counts& counts_;
  int words_;
  std::size_t next_ = 0;
};


// Gives the table prefix the overflow strings use; the final return is reached only by a value
// outside the enumerators.
const char* tableName(ObservedTable table) {
  switch (table) {
    case ObservedTable::ChiSquare: return "chisq";
    case ObservedTable::Difference: return "obs_exp";
    case ObservedTable::Expected: return "expected";
    case ObservedTable::FirstRatio: return "obsexp";
    case ObservedTable::TfIdf: return "tfidf";
  }
  return "";
}

// Formats every document's five records and reshapes them, the overflows and the word statistics
// into ReferenceTables, the form the reference loops produce.
testing::ReferenceTables runFast(const Counts& counts, int words) {
  HeldCounts occurrences(counts, words);
  ChisqTables chisq(occurrences);
  testing::ReferenceTables out;
  std::array<TextTable*, kObservedTables> tables{&out.chiSquare, &out.difference, &out.expected,
                                                 &out.firstRatio, &out.tfidf};
  std::array<std::string, kObservedTables> records;
  // Filled with '?' so any byte formatRecords leaves unwritten shows up in the comparison.
  for (auto& record : records) record.assign(chisq.recordLength(), '?');
  for (std::int64_t d = 0; d < chisq.documents(); ++d) {
    chisq.formatRecords(d, {records[0].data(), records[1].data(), records[2].data(),
                            records[3].data(), records[4].data()});
    for (int t = 0; t < kObservedTables; ++t) {
      const std::string& record = records[static_cast<std::size_t>(t)];
      // The first byte of a record is its flag and must be blank.
      EXPECT_EQ(record[0], ' ');
      std::vector<std::string> fields;
      // After the flag come 12 bytes per word; the last 8 bytes are the trailing field, taken from
      // the end whatever the record length.
      for (int w = 0; w < words; ++w) fields.push_back(record.substr(1 + 12 * static_cast<std::size_t>(w), 12));
      fields.push_back(record.substr(record.size() - 8));
      tables[static_cast<std::size_t>(t)]->push_back(fields);
    }
  }
  // Record numbers become 1-based; a count copy that does not fit goes under chisq with the word's
  // field name, a row total as chisq ROWMARGIN.
  for (const WidthOverflow& overflow : chisq.overflowsInLoopOrder()) {
    const std::string record = std::to_string(overflow.record + 1);
    switch (overflow.step) {
      case WidthOverflow::Step::CountCopy:
        out.overflows.push_back("chisq " + testing::fieldNameOf(overflow.word) + " " + record);
        break;
      case WidthOverflow::Step::RowTotal: out.overflows.push_back("chisq ROWMARGIN " + record); break;
      case WidthOverflow::Step::Cell:
        out.overflows.push_back(std::string(tableName(overflow.table)) + " " +
                                testing::fieldNameOf(overflow.word) + " " + record);
        break;
    }
  }
  // Statistic overflows are appended after every cell overflow, and expectSameTables compares the
  // list in order, so this order must match the loops'.
  for (int w = 0; w < words; ++w) {
    std::vector<std::string> texts;
    const auto statistics = chisq.statistics(w);
    for (int s = 0; s < kWordStatistics; ++s) {
      const StatisticText& statistic = statistics[static_cast<std::size_t>(s)];
      texts.push_back(statistic.text);
      if (!statistic.fits) {
        out.overflows.push_back(std::string("words ") +
                                statisticFieldName(static_cast<WordStatistic>(s)) + " " +
                                std::to_string(w + 1));
      }
    }
    out.statistics.push_back(texts);
  }
  return out;
}

// Each table is compared on its own so a failure names the table; overflows compare as vectors, so
// order counts.
void expectSameTables(const testing::ReferenceTables& expected, const testing::ReferenceTables& actual) {
  EXPECT_EQ(actual.chiSquare, expected.chiSquare);
  EXPECT_EQ(actual.difference, expected.difference);
  EXPECT_EQ(actual.expected, expected.expected);
  EXPECT_EQ(actual.firstRatio, expected.firstRatio);
  EXPECT_EQ(actual.tfidf, expected.tfidf);
  EXPECT_EQ(actual.statistics, expected.statistics);
  EXPECT_EQ(actual.overflows, expected.overflows);
}

// Three documents, two words, the third document empty. Row totals 2, 2, 0, column totals 3, 1, T
// = 4: the expected value of document 1, word 1 is 2 × 3 / 4 = 1.5, its chi-square (2 − 1.5)² /
// 1.5 = 0.166667, its ratio 2 / 1.5 = 1.333333.
const Counts kWorkedExample{{2, 0}, {1, 1}, {0, 0}};

using ChisqTablesTest = ZeroDivisorsYieldZero;

TEST_F(ChisqTablesTest, WorkedExampleStoresTheExactTexts) {
  const testing::ReferenceTables fast = runFast(kWorkedExample, 2);
  const TextTable chisq{{"    0.166667", "    0.500000", "       2"},
                        {"    0.166667", "    0.500000", "       2"},
                        {"    0.000000", "    0.000000", "       0"}};
  const TextTable expected{{"    1.500000", "    0.500000", "       2"},
                           {"    1.500000", "    0.500000", "       2"},
                           {"    0.000000", "    0.000000", "       0"}};
  const TextTable difference{{"    0.500000", "   -0.500000", "       2"},
                             {"   -0.500000", "    0.500000", "       2"},
                             {"    0.000000", "    0.000000", "       0"}};
  const TextTable ratio{{"    1.333333", "    0.000000", "       2"},
                        {"    0.666667", "    2.000000", "       2"},
                        {"    0.000000", "    0.000000", "       0"}};
  // Tf-idf counts all three documents, the empty one too: word 1 is in 2 of them, log2(3/2) =
  // 0.584963, times count 2 gives 1.169925; word 2 is in one, log2(3) = 1.584963.
  const TextTable tfidf{{"    1.169925", "    0.000000", "       2"},
                        {"    0.584963", "    1.584963", "       2"},
                        {"    0.000000", "    0.000000", "       0"}};
  EXPECT_EQ(fast.chiSquare, chisq);
  EXPECT_EQ(fast.expected, expected);
  EXPECT_EQ(fast.difference, difference);
  EXPECT_EQ(fast.firstRatio, ratio);
  EXPECT_EQ(fast.tfidf, tfidf);
  // The chi-square sum of word 1 adds the two stored 0.166667.
  const std::vector<std::vector<std::string>> statistics{
      {"       3", "    0.333334", "    1.000000", "    1.754888", "    2.000000"},
      {"       1", "    1.000000", "    1.000000", "    1.584963", "    2.000000"}};
  EXPECT_EQ(fast.statistics, statistics);
  EXPECT_TRUE(fast.overflows.empty());
  // The reference loops must give these same texts, so the example pins both implementations.
  expectSameTables(testing::runReferenceLoops(kWorkedExample), fast);
}

// The ratio stage works on the expected texts after the empty document is dropped; 1 / 1.5 reads
// 0.667 here.
TEST_F(ChisqTablesTest, WorkedExampleRatioTableUsesTheRoundedExpectedValues) {
  Counts counts = kWorkedExample;
  const testing::ReferenceTables tables = testing::runReferenceLoops(counts);
  TextTable expected = tables.expected;
  testing::KeptValues kept = tables.keptExpected;
  testing::removeEmptyDocuments(counts, expected, kept);
  ASSERT_EQ(counts.size(), 2u);
  ASSERT_TRUE(kept.empty());

  RatioTable ratio(2, 7);
  std::vector<std::string> rows;
  for (std::size_t d = 0; d < counts.size(); ++d) {
    // Each count padded to 7 characters, which holds only for these one-digit counts.
    const std::string countFields = "      " + std::to_string(counts[d][0]) + "      " + std::to_string(counts[d][1]);
    // The two word fields and then the trailing row-total field, each as the expected table stored
    // it.
    const std::string expectedFields = expected[d][0] + expected[d][1] + expected[d][2];
    std::string record(ratio.recordLength(), '?');
    EXPECT_TRUE(ratio.format(countFields.data(), expectedFields.data(), record.data(),
                             static_cast<std::uint32_t>(d + 1), {}, {})
                    .empty());
    rows.push_back(record);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"       1.333      0.000", "       0.667      2.000"}));
}

// Cases where the cells take their unusual paths: T = 0, D = 0, a word in every
// document (idf 0) and one in none (C = 0), empty documents, and counts so
// lopsided that cells, row totals and sums overflow into asterisks.
TEST_F(ChisqTablesTest, EdgeCasesMatchTheRecordByRecordLoops) {
  // Cases 4 and 5 are checked below to really overflow, so the comparison covers the asterisk
  // paths.
  const std::vector<std::pair<const char*, Counts>> cases{
      {"no word anywhere (T = 0)", {{0, 0, 0}, {0, 0, 0}}},
      {"a word everywhere and one nowhere", {{3, 0, 1}, {1, 0, 2}, {5, 0, 0}}},
      {"empty documents between others", {{0, 0}, {4, 1}, {0, 0}, {0, 2}, {0, 0}}},
      {"one document", {{7, 0, 2}}},
      {"chi-square and ratio overflow", {{99999, 0}, {0, 1}, {0, 1}, {0, 1}}},
      {"count too wide for the cell", {{150000, 3}, {2, 0}}},
      {"difference overflow", {{0, 60000}, {60000, 0}}},
      {"tf-idf overflow", {{99999, 0}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}}},
  };
  for (const auto& [name, counts] : cases) {
    SCOPED_TRACE(name);
    // Every case has at least one row, so the first row gives the word count.
    const int words = static_cast<int>(counts[0].size());
    expectSameTables(testing::runReferenceLoops(counts), runFast(counts, words));
  }
  EXPECT_FALSE(testing::runReferenceLoops(cases[4].second).overflows.empty());
  EXPECT_FALSE(testing::runReferenceLoops(cases[5].second).overflows.empty());
}

TEST_F(ChisqTablesTest, NoDocuments) {
  const Counts noRows;
  HeldCounts none(noRows, 3);
  ChisqTables chisq(none);
  EXPECT_EQ(chisq.documents(), 0);
  EXPECT_TRUE(chisq.overflowsInLoopOrder().empty());
  for (int w = 0; w < 3; ++w) {
    const auto statistics = chisq.statistics(w);
    EXPECT_EQ(statistics[0].text, "       0");
    for (int s = 1; s < kWordStatistics; ++s) EXPECT_EQ(statistics[static_cast<std::size_t>(s)].text, "    0.000000");
  }
}

// Random sparse corpora with repeated and distinct row totals: every stored
// text, every sum and the order of every overflow equal the loops'.
TEST_F(ChisqTablesTest, RandomCorporaMatchTheRecordByRecordLoops) {
  // A fixed seed so a failing round repeats.
  std::mt19937_64 random(20261215);
  for (int round = 0; round < 40; ++round) {
    const int documents = static_cast<int>(random() % 30);
    const int words = 1 + static_cast<int>(random() % 12);
    // Every fifth round lets draw 9 give counts up to 199,999 to reach overflows; otherwise 60 %
    // of cells stay 0 and the rest are 0 to 8.
    const bool lopsided = round % 5 == 4;
    Counts counts(static_cast<std::size_t>(documents), std::vector<std::int64_t>(static_cast<std::size_t>(words), 0));
    for (auto& row : counts) {
      for (auto& count : row) {
        const auto draw = random() % 10;
        if (draw < 6) continue;
        count = lopsided && draw == 9 ? static_cast<std::int64_t>(random() % 200000)
                                      : static_cast<std::int64_t>(random() % 9);
      }
    }
    // Rounds with no documents are left to the NoDocuments test.
    if (documents == 0) continue;
    SCOPED_TRACE("round " + std::to_string(round));
    expectSameTables(testing::runReferenceLoops(counts), runFast(counts, words));
  }
}

// The reference loops' kept values of one table as the stages hand them on:
// "expected V2 3" is record 3, field 1; ROWMARGIN the field after the words.
OverflowedCells keptCellsOf(const testing::KeptValues& kept, const std::string& table, int words) {
  // Turns entries such as "expected V2 3" into record 3, position 1; ROWMARGIN maps to position
  // words. rfind at 0 is a prefix test on "table ".
  OverflowedCells cells;
  for (const auto& [what, value] : kept) {
    if (what.rfind(table + " ", 0) != 0) continue;
    const std::string rest = what.substr(table.size() + 1);
    const std::string field = rest.substr(0, rest.find(' '));
    const auto record = static_cast<std::uint32_t>(std::stoul(rest.substr(rest.find(' ') + 1)));
    const std::size_t position =
        field == "ROWMARGIN" ? static_cast<std::size_t>(words) : std::stoul(field.substr(1)) - 1;
    cells.keep(record, position, value);
  }
  return cells;
}

// Counts and expected values too wide for their fields (counts of ten million
// and more) are read as the values they stand for.
TEST_F(ChisqTablesTest, RatioRecordsMatchTheLoopsAndReportOverflowsInFieldOrder) {
  // Every third round draw 9 gives counts up to 29,999,999, so some exceed the 7-wide count field.
  std::mt19937_64 random(7);
  for (int round = 0; round < 30; ++round) {
    const int documents = 1 + static_cast<int>(random() % 20);
    const int words = 1 + static_cast<int>(random() % 8);
    Counts counts(static_cast<std::size_t>(documents), std::vector<std::int64_t>(static_cast<std::size_t>(words), 0));
    for (auto& row : counts) {
      for (auto& count : row) {
        const auto draw = random() % 10;
        if (draw < 5) continue;
        count = draw == 9 && round % 3 == 0 ? static_cast<std::int64_t>(random() % 30000000)
                                             : static_cast<std::int64_t>(random() % 6);
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const testing::ReferenceTables tables = testing::runReferenceLoops(counts);
    TextTable expected = tables.expected;
    testing::KeptValues keptExpected = tables.keptExpected;
    // Counts, expected texts and kept values lose the same empty documents together, so record
    // numbers line up with the ratio stage.
    testing::removeEmptyDocuments(counts, expected, keptExpected);
    std::vector<std::string> referenceOverflows;
    const TextTable reference =
        testing::runReferenceRatioLoops(counts, expected, keptExpected, referenceOverflows);

    RatioTable ratio(words, 7);
    const OverflowedCells expectedCells = keptCellsOf(keptExpected, "expected", words);
    OverflowedCells countCells;
    std::vector<std::string> overflows;
    for (std::size_t d = 0; d < counts.size(); ++d) {
      std::string countFields, expectedFields;
      const auto recordNumber = static_cast<std::uint32_t>(d + 1);
      for (int w = 0; w < words; ++w) {
        std::string field(7, ' ');
        const Number count = Number::integer(counts[d][static_cast<std::size_t>(w)]);
        // A count of eight digits does not fit; its value is kept so the ratio table reads it
        // instead of the field text.
        if (!numberToField(count, 7, 0, field.data())) {
          countCells.keep(recordNumber, static_cast<std::size_t>(w), count);
        }
        countFields += field;
        expectedFields += expected[d][static_cast<std::size_t>(w)];
      }
      // The row-total field that follows the word fields.
      expectedFields += expected[d].back();
      std::string record(ratio.recordLength(), '?');
      for (const RatioTable::Overflow& overflow :
           ratio.format(countFields.data(), expectedFields.data(), record.data(), recordNumber,
                        countCells, expectedCells)) {
        overflows.push_back("obsexp " + testing::fieldNameOf(overflow.word) + " " +
                            std::to_string(d + 1));
      }
      // The reference gives cells only; a blank flag byte goes in front to match the record.
      std::string joined = " ";
      for (const std::string& cell : reference[d]) joined += cell;
      EXPECT_EQ(record, joined);
    }
    EXPECT_EQ(overflows, referenceOverflows);
  }
}

// The first argument is the log of the document count, so a word found in every document gets
// exactly 0.
TEST_F(ChisqTablesTest, InverseDocumentFrequencyIsADifferenceOfTwoLogarithms) {
  EXPECT_EQ(inverseDocumentFrequency(binaryLog(3), 3), 0.0);
  EXPECT_EQ(inverseDocumentFrequency(binaryLog(1000), 1000), 0.0);
  // Exact equality: binaryLog must compute log2 the same way, not by another formula.
  EXPECT_EQ(binaryLog(8), std::log(8.0) / std::log(2.0));
  EXPECT_EQ(binaryLog(0), -HUGE_VAL);
}

}  // namespace
}  // namespace coword

namespace coword {
namespace {

// Cells read the same double as the general field reading gives, bit for bit,
// across magnitudes, signs, roundings and the texts a cell can hold.
TEST(StoredCell, ReadsAsTheFieldReadingDoes) {
  // Fixed texts cover zero, asterisks, blanks, the widest values, a negative half and a field with
  // blank decimals.
  std::mt19937_64 random(3);
  std::vector<std::string> texts{"    0.000000", "************", "            ", "99999.999999",
                                 "-9999.999999", "   -0.500000", "    0.166667", "   12.      "};
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<int>(random() % 12) - 7);
    // A 53-bit fraction in [0, 1) scaled by 10^-7 to 10^4, so values range from sub-decimal to
    // four integer digits.
    double value = std::ldexp(static_cast<double>(random() >> 11), -53) * magnitude;
    if (random() % 3 == 0) value = -value;
    std::string text(12, ' ');
    numberToField(Number::real(value, 6), 12, 6, text.data());
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double general = fieldToNumber(text, 12, 6).toDouble();
    const double fast = readStoredCell(text.data());
    // memcmp rather than == so that 0.0 and -0.0, which compare equal, must also match bit for
    // bit.
    ASSERT_EQ(std::memcmp(&general, &fast, sizeof(double)), 0) << text;
  }
}

}  // namespace
}  // namespace coword
