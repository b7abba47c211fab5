#include "similarity/zero_correlation.h"

#include <gtest/gtest.h>

#include <vector>

namespace coword {
namespace {

struct RangeCase {
  std::vector<double> ratios;
  double upperProduct;  // P1 x P2
  double lowerProduct;  // M1 x M2
};

class ZeroCorrelationRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ZeroCorrelationRangeTest, HoldsTheTwoLargestAndTheTwoSmallestRatios) {
  ZeroCorrelationRange range;
  for (double ratio : GetParam().ratios) range.admit(ratio);
  EXPECT_DOUBLE_EQ(range.upperBound(4).toDouble(), GetParam().upperProduct / 4);
  EXPECT_DOUBLE_EQ(range.lowerBound(4).toDouble(), GetParam().lowerProduct / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, ZeroCorrelationRangeTest,
    ::testing::Values(RangeCase{{5, 3, 4}, 20, 12},       // lower pair {3, 4}, not {5, 3}
                      RangeCase{{5, 3, 2, 4}, 20, 6},     // lower pair {3, 2}
                      RangeCase{{1, 2, 3, 4}, 12, 2},     // rising: lower pair stays {1, 2}
                      RangeCase{{4, 3, 2, 1}, 12, 2},     // falling: upper pair stays {4, 3}
                      RangeCase{{2, 2, 2}, 4, 4},         // equal ratios change nothing
                      RangeCase{{3, 1, 3, 1, 2}, 9, 1},   // ties with the member to be replaced
                      RangeCase{{1.5, 2.5}, 3.75, 3.75},  // two columns: both pairs {a1, a2}
                      RangeCase{{7}, 0, 0}));             // one column: both second members stay 0

TEST(ZeroCorrelationRange, NoDocumentsYieldZero) {
  ZeroCorrelationRange range;
  range.admit(2);
  range.admit(3);
  EXPECT_EQ(range.upperBound(0).toDouble(), 0.0);
  EXPECT_EQ(range.lowerBound(0).toDouble(), 0.0);
}

}  // namespace
}  // namespace coword
