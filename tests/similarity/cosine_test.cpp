/*
 * Tests CosineMatrix, built from each word's sum of squares and fed one co-occurrence row at a
 * time. Each cell is k / sqrt(q1 x q2), and the diagonal and any cell of a word with norm 0 are 0.
 * After the rows, it reports the mean over all off-diagonal cells and the mean over the positive
 * ones. The cosines helper converts both to doubles for comparison.
 */
#include "similarity/cosine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace coword {
namespace {

std::vector<Number> integers(std::initializer_list<std::int64_t> values) {
  std::vector<Number> numbers;
  for (std::int64_t v : values) numbers.push_back(Number::integer(v));
  return numbers;
}

// Cells and means as doubles, so tests compare them directly.
struct Result {
  std::vector<std::vector<double>> cells;
  double mean = 0, positiveMean = 0;
};

Result cosines(const std::vector<Number>& norms,
               const std::vector<std::vector<Number>>& cooccurrence) {
  CosineMatrix matrix(norms);
  Result result;
  std::vector<Number> row;
  for (std::size_t r = 0; r < norms.size(); ++r) {
    // Rows are fed in order 0 to N - 1 into one reused buffer, and the means are read only after
    // every row.
    matrix.row(r, cooccurrence[r], row);
    result.cells.emplace_back();
    for (const Number& n : row) result.cells.back().push_back(n.toDouble());
  }
  result.mean = matrix.meanCosine().toDouble();
  result.positiveMean = matrix.meanPositiveCosine().toDouble();
  return result;
}

TEST(CosineMatrix, OneWordGivesZeroEverywhere) {
  const Result result = cosines(integers({9}), {integers({0})});
  EXPECT_EQ(result.cells[0][0], 0.0);
  EXPECT_EQ(result.mean, 0.0);          // N x (N - 1) = 0
  EXPECT_EQ(result.positiveMean, 0.0);  // no positive cell
}

TEST(CosineMatrix, WordsThatNeverMeetGiveZero) {
  const Result result = cosines(integers({4, 9}), {integers({0, 0}), integers({0, 0})});
  EXPECT_EQ(result.cells[0][1], 0.0);
  EXPECT_EQ(result.mean, 0.0);
  EXPECT_EQ(result.positiveMean, 0.0);
}

TEST(CosineMatrix, IdenticalColumnsGiveOneAndTheDiagonalStaysZero) {
  // Both columns (2, 1, 3): q = 14 and k = 14.
  const Result result = cosines(integers({14, 14}), {integers({0, 14}), integers({14, 0})});
  // 14 / sqrt(14 x 14) = 1.
  EXPECT_EQ(result.cells[0][1], 1.0);
  EXPECT_EQ(result.cells[1][0], 1.0);
  EXPECT_EQ(result.cells[0][0], 0.0);
  EXPECT_EQ(result.mean, 1.0);
  EXPECT_EQ(result.positiveMean, 1.0);
}

TEST(CosineMatrix, MeanOverAllOffDiagonalCellsAndOverThePositiveOnes) {
  // cos(1, 2) = 2 / sqrt(4 x 4) = 0.5; word 3 meets neither.
  const Result result =
      cosines(integers({4, 4, 1}), {integers({0, 2, 0}), integers({2, 0, 0}), integers({0, 0, 0})});
  EXPECT_EQ(result.cells[0][1], 0.5);
  // Six off-diagonal cells, two of 0.5: 1 / 6.
  EXPECT_DOUBLE_EQ(result.mean, 1.0 / 6);  // shown as 0.167
  EXPECT_EQ(result.positiveMean, 0.5);
}

TEST(CosineMatrix, TotalsTakeTheValuesBeforeRounding) {
  // 1 / sqrt(3 x 3) = 0.333..., stored as 0.333333; the mean keeps every digit.
  const Result result = cosines(integers({3, 3}), {integers({0, 1}), integers({1, 0})});
  // Exact equality holds because the means add unrounded cosines, not the six-decimal stored form.
  EXPECT_EQ(result.mean, (1.0 / 3 + 1.0 / 3) / 2);
  EXPECT_EQ(result.positiveMean, (1.0 / 3 + 1.0 / 3) / 2);
}

TEST(CosineMatrix, ANormOfZeroMakesEveryCosineOfItsWordZero) {
  // A sum of squares that read back as 0 (asterisks, or a ratio below 0.0005).
  const Result result = cosines(integers({4, 0}), {integers({0, 3}), integers({3, 0})});
  EXPECT_EQ(result.cells[0][1], 0.0);
  EXPECT_EQ(result.cells[1][0], 0.0);
  EXPECT_EQ(result.positiveMean, 0.0);
}

TEST(CosineMatrix, RatioCellsAreDividedAsRealsFromTheirStoredValues) {
  const std::vector<Number> norms{Number::real(2.25, 7, 3), Number::real(1.0, 7, 3)};
  const std::vector<std::vector<Number>> k{{Number::real(0, 9, 3), Number::real(0.75, 9, 3)},
                                           {Number::real(0.75, 9, 3), Number::real(0, 9, 3)}};
  const Result result = cosines(norms, k);
  // 0.75 / sqrt(2.25 x 1) = 0.75 / 1.5 = 0.5, and both off-diagonal cells are 0.5, hence the mean.
  EXPECT_EQ(result.cells[0][1], 0.75 / std::sqrt(2.25 * 1.0));
  EXPECT_EQ(result.mean, 0.5);
}

}  // namespace
}  // namespace coword
