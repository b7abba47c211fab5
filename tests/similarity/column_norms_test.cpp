/*
 * Tests columnNorms, computed from the DocumentSums that DocumentSums::gather collects over an
 * in-memory table. It checks each column's sum of squares, the index of the first column that is
 * zero in every document, and upper and lower bounds built from ratios of column sum to the square
 * root of the sum of squares, divided by the number of documents.
 */
#include "similarity/column_norms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "memory_records.h"

namespace coword {
namespace {

using testing::MemoryTable;

TEST(ColumnNorms, BoundsComeFromTheColumnRatios) {
  // Ratios s / sqrt(q): column 1 = 4 / sqrt(10), column 2 = 3 / sqrt(5),
  // column 3 = 2 / sqrt(2); three documents.
  MemoryTable table(3, 7, 0);
  // Column sums are 4, 3 and 2; sums of squares 9 + 1 = 10, 1 + 4 = 5 and 1 + 1 = 2.
  table.addRecord({"3", "1", "1"});
  table.addRecord({"1", "2", "1"});
  table.addRecord({"0", "0", "0"});
  const ColumnNorms norms = columnNorms(DocumentSums::gather(table.fields(), table));
  ASSERT_FALSE(norms.zeroColumn);
  ASSERT_EQ(norms.squares.size(), 3u);
  EXPECT_EQ(norms.squares[0].integerValue(), 10);
  EXPECT_EQ(norms.squares[1].integerValue(), 5);
  EXPECT_EQ(norms.squares[2].integerValue(), 2);
  const double a1 = 4 / std::sqrt(10.0), a2 = 3 / std::sqrt(5.0), a3 = 2 / std::sqrt(2.0);
  // a3 > a2 > a1: the upper pair takes a3 in place of a1, the lower pair keeps {a1, a2}.
  EXPECT_DOUBLE_EQ(norms.upperBound.toDouble(), a2 * a3 / 3);
  EXPECT_DOUBLE_EQ(norms.lowerBound.toDouble(), a1 * a2 / 3);
}

TEST(ColumnNorms, OneColumnGivesZeroBounds) {
  MemoryTable table(1, 7, 0);
  table.addRecord({"2"});
  table.addRecord({"5"});
  const ColumnNorms norms = columnNorms(DocumentSums::gather(table.fields(), table));
  EXPECT_EQ(norms.upperBound.toDouble(), 0.0);
  EXPECT_EQ(norms.lowerBound.toDouble(), 0.0);
  // 2 x 2 + 5 x 5 = 29; with no second column, both bounds stay 0.
  EXPECT_EQ(norms.squares.at(0).integerValue(), 29);
}

TEST(ColumnNorms, StopsAtTheFirstColumnThatIsZeroEverywhere) {
  MemoryTable table(4, 7, 0);
  table.addRecord({"1", "2", "0", "0"});
  // The blank reads as 0, so the third column is zero in both documents and gathering stops there;
  // the second column's squares are 4 + 0 = 4.
  table.addRecord({"3", "0", "", "0"});
  const ColumnNorms norms = columnNorms(DocumentSums::gather(table.fields(), table));
  ASSERT_TRUE(norms.zeroColumn);
  EXPECT_EQ(*norms.zeroColumn, 2u);
  ASSERT_EQ(norms.squares.size(), 2u);  // the columns before it only
  EXPECT_EQ(norms.squares[1].integerValue(), 4);
}

TEST(ColumnNorms, NoDocumentsStopAtTheFirstColumn) {
  MemoryTable table(2, 7, 0);
  const ColumnNorms norms = columnNorms(DocumentSums::gather(table.fields(), table));
  ASSERT_TRUE(norms.zeroColumn);
  // With no records every column is zero, so the first one, index 0, is reported.
  EXPECT_EQ(*norms.zeroColumn, 0u);
}

TEST(ColumnNorms, CountBoundsLieBetweenOneOverNAndOne) {
  MemoryTable table(5, 7, 0);
  // Six documents, which sets the lower limit at 1/6; the fourth column is 1 in every document.
  const char* rows[][5] = {{"1", "0", "3", "1", "9"}, {"2", "1", "0", "1", "0"},
                           {"0", "4", "1", "1", "1"}, {"5", "0", "0", "1", "2"},
                           {"0", "1", "7", "1", "0"}, {"1", "1", "1", "1", "1"}};
  for (const auto& row : rows) table.addRecord({row[0], row[1], row[2], row[3], row[4]});
  const ColumnNorms norms = columnNorms(DocumentSums::gather(table.fields(), table));
  EXPECT_GE(norms.lowerBound.toDouble(), 1.0 / 6);
  EXPECT_LE(norms.lowerBound.toDouble(), norms.upperBound.toDouble());
  EXPECT_LE(norms.upperBound.toDouble(), 1.0);
}

}  // namespace
}  // namespace coword
