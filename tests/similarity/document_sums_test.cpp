/*
 * Tests DocumentSums::gather, which reads every record once and collects each column's sum, sum of
 * squares and the cross sums of every pair. expectSameAsReference demands bit-identical Numbers
 * from the plain reference loops, for random count and ratio tables and for hand-edited cells:
 * negatives, a fraction in a count field, and integers beyond 64 bits. The last test checks that
 * readNumericCell reads a cell as fieldToNumber does, in value, width and decimals.
 */
#include "similarity/document_sums.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "reference_loops.h"

namespace coword {
namespace {

using testing::MemoryTable;

// Cross sums are checked for every ordered pair off the diagonal, so (r, c) and (c, r) are each
// compared; ASSERT_TRUE ends the helper at the first differing pair.
void expectSameAsReference(MemoryTable& table) {
  const DocumentSums sums = DocumentSums::gather(table.fields(), table);
  ASSERT_EQ(sums.columns(), table.fields().size());
  EXPECT_EQ(sums.documents(), static_cast<std::int64_t>(table.recordCount()));
  for (std::size_t r = 0; r < sums.columns(); ++r) {
    const Number sum = testing::referenceColumnSum(table, r);
    EXPECT_TRUE(testing::identical(sums.columnSum(r), sum))
        << "sum of column " << r << ": " << testing::describe(sums.columnSum(r)) << " vs "
        << testing::describe(sum);
    const Number squares = testing::referenceSquareSum(table, r);
    EXPECT_TRUE(testing::identical(sums.squareSum(r), squares))
        << "squares of column " << r << ": " << testing::describe(sums.squareSum(r)) << " vs "
        << testing::describe(squares);
    for (std::size_t c = 0; c < sums.columns(); ++c) {
      if (c == r) continue;
      const Number cross = testing::referenceCrossSum(table, r, c);
      ASSERT_TRUE(testing::identical(sums.crossSum(r, c), cross))
          << "pair " << r << "," << c << ": " << testing::describe(sums.crossSum(r, c)) << " vs "
          << testing::describe(cross);
    }
  }
}

// Sparse random cells: mostly zero, some written as blanks.
MemoryTable randomTable(unsigned seed, std::size_t columns, std::size_t documents, int width,
                        int decimals, const std::function<std::string(std::mt19937&)>& nonzero) {
  // A fixed seed makes every table the same from run to run.
  std::mt19937 random(seed);
  MemoryTable table(columns, width, decimals);
  // A cell is nonzero with probability 0.3; of the others, one in five is blank and the rest are
  // zero written in the field's decimals, e.g. "0.000" for three.
  std::bernoulli_distribution present(0.3), blank(0.2);
  for (std::size_t d = 0; d < documents; ++d) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < columns; ++c) {
      if (present(random)) {
        cells.push_back(nonzero(random));
      } else {
        cells.push_back(blank(random)   ? ""
                        : decimals == 0 ? "0"
                                        : "0." + std::string(decimals, '0'));
      }
    }
    table.addRecord(cells);
  }
  return table;
}

TEST(DocumentSums, CountsAgreeWithThePlainLoops) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    // Integer counts from 1 to 30 in fields 7 wide, 12 columns by 40 documents.
    MemoryTable table = randomTable(seed, 12, 40, 7, 0, [](std::mt19937& random) {
      return std::to_string(std::uniform_int_distribution<int>(1, 30)(random));
    });
    expectSameAsReference(table);
  }
}

TEST(DocumentSums, RatiosAgreeBitForBitWithThePlainLoops) {
  // Three decimals: no sum of these is exact in binary, so the order of the
  // additions shows in the last bits.
  for (unsigned seed = 1; seed <= 3; ++seed) {
    // Values from 0.001 to 99.999 with three decimals in fields 11 wide.
    MemoryTable table = randomTable(seed, 10, 60, 11, 3, [](std::mt19937& random) {
      char text[32];
      std::snprintf(text, sizeof text, "%.3f",
                    std::uniform_int_distribution<int>(1, 99999)(random) / 1000.0);
      return std::string(text);
    });
    expectSameAsReference(table);
  }
}

TEST(DocumentSums, NegativeCountsOfAHandEditedTableTakePart) {
  MemoryTable table(3, 7, 0);
  table.addRecord({"-2", "3", "0"});
  table.addRecord({"4", "-1", "-5"});
  // Blank cells in a row beside a 7 read as 0.
  table.addRecord({"", "", "7"});
  expectSameAsReference(table);
}

TEST(DocumentSums, AHandEditedFractionInACountTableFollowsTheValueModel) {
  // The fraction turns every sum it meets into a real from that record on,
  // including the pairs in which the other column is 0 there.
  MemoryTable table(4, 7, 0);
  table.addRecord({"3", "0", "2", "0"});
  table.addRecord({"0", "1.5", "0", "4"});
  table.addRecord({"1", "2", "0", "0"});
  table.addRecord({"0", "0", "0", "0"});
  expectSameAsReference(table);
  const DocumentSums sums = DocumentSums::gather(table.fields(), table);
  EXPECT_FALSE(sums.crossSum(0, 1).isInteger());
  EXPECT_FALSE(sums.crossSum(1, 2).isInteger());  // 0 in every record, still a real
  EXPECT_TRUE(sums.crossSum(0, 2).isInteger());
}

TEST(DocumentSums, IntegerSumsBeyond64BitsFollowTheValueModel) {
  MemoryTable table(2, 19, 0);
  // 3037000499 squared is just under 2^63, so the square sums pass the 64-bit range at the second
  // record, and 999999999999999999 squared goes much further.
  table.addRecord({"3037000499", "3037000499"});
  table.addRecord({"3037000499", "3037000499"});
  table.addRecord({"999999999999999999", "2"});
  expectSameAsReference(table);
}

TEST(DocumentSums, PairExamples) {
  MemoryTable table(3, 7, 0);
  table.addRecord({"3", "2", "0"});  // adds 6 to both cells of the pair
  table.addRecord({"0", "0", "0"});  // a document without any word adds nothing
  table.addRecord({"1", "0", "0"});
  const DocumentSums sums = DocumentSums::gather(table.fields(), table);
  EXPECT_EQ(sums.crossSum(0, 1).integerValue(), 6);
  EXPECT_EQ(sums.crossSum(1, 0).integerValue(), 6);
  EXPECT_EQ(sums.crossSum(0, 2).integerValue(), 0);  // never in the same document
  // 3 + 0 + 1 = 4, and 9 + 0 + 1 = 10 for the squares.
  EXPECT_EQ(sums.columnSum(0).integerValue(), 4);
  EXPECT_EQ(sums.squareSum(0).integerValue(), 10);
  EXPECT_EQ(sums.squareSum(2).integerValue(), 0);
  EXPECT_EQ(sums.documents(), 3);
}

TEST(DocumentSums, NoRecords) {
  MemoryTable table(2, 7, 0);
  const DocumentSums sums = DocumentSums::gather(table.fields(), table);
  EXPECT_EQ(sums.documents(), 0);
  // With no records every sum is the integer 0.
  EXPECT_EQ(sums.squareSum(1).integerValue(), 0);
}

TEST(ReadNumericCell, ReadsAsTheValueModelReadsAField) {
  const struct {
    const char* text;
    int width, decimals;
  } cases[] = {{"      7", 7, 0},      {"       ", 7, 0},      {"     -3", 7, 0},
               {"*******", 7, 0},      {"    1.5", 7, 0},      {"  12abc", 7, 0},
               {"      0.000", 11, 3}, {"           ", 11, 3}, {"     12.500", 11, 3},
               {"***********", 11, 3}, {"     -0.500", 11, 3}};
  for (const auto& c : cases) {
    const Number quick = readNumericCell(c.text, c.width, c.decimals);
    const Number plain = fieldToNumber(c.text, c.width, c.decimals);
    EXPECT_TRUE(testing::identical(quick, plain)) << '"' << c.text << '"';
    EXPECT_EQ(quick.width(), plain.width()) << '"' << c.text << '"';
    EXPECT_EQ(quick.decimals(), plain.decimals()) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace coword
