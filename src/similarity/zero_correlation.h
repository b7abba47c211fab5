// The range of cosine values that corresponds to a Pearson correlation of zero.
//
// Each word column has a ratio a = (column sum) / sqrt(sum of squares). With n
// documents, a cosine below (product of the two smallest ratios) / n or above
// (product of the two largest ratios) / n cannot stand for r = 0, so the result
// screen prints the two products as the lower and upper bound.
#pragma once

#include <cstdint>

#include "base/number.h"

namespace coword {

class ZeroCorrelationRange {
 public:
  // Takes the ratio of the next column, in field order.
  void admit(double ratio);

  // (P1 x P2) / n and (M1 x M2) / n. With one column the second member of each
  // pair is still 0, so both bounds are 0; n = 0 yields 0.
  Number upperBound(std::int64_t documents) const;
  Number lowerBound(std::int64_t documents) const;

  double upperFirst() const { return upper1_; }
  double upperSecond() const { return upper2_; }
  double lowerFirst() const { return lower1_; }
  double lowerSecond() const { return lower2_; }

 private:
  int admitted_ = 0;
  double upper1_ = 0, upper2_ = 0;  // the two largest ratios so far
  double lower1_ = 0, lower2_ = 0;  // the two smallest ratios so far
};

}  // namespace coword
