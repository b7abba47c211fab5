#include "similarity/zero_correlation.h"

#include <algorithm>

namespace coword {
namespace {

// Through the value model, so that n = 0 meets the zero-divisor handling.
Number boundOf(double first, double second, std::int64_t documents) {
  const Number product = Number::real(first, 0) * Number::real(second, 0);
  return product / Number::integer(documents);
}

}  // namespace

void ZeroCorrelationRange::admit(double ratio) {
  ++admitted_;
  if (admitted_ == 1) {
    upper1_ = lower1_ = ratio;
    return;
  }
  if (admitted_ == 2) {
    upper2_ = lower2_ = ratio;
    return;
  }
  // A ratio equal to the member it would replace changes nothing.
  const double smallerUpper = std::min(upper1_, upper2_);
  if (ratio > smallerUpper) (upper1_ == smallerUpper ? upper1_ : upper2_) = ratio;
  const double largerLower = std::max(lower1_, lower2_);
  if (ratio < largerLower) (lower1_ == largerLower ? lower1_ : lower2_) = ratio;
}

Number ZeroCorrelationRange::upperBound(std::int64_t documents) const {
  return boundOf(upper1_, upper2_, documents);
}

Number ZeroCorrelationRange::lowerBound(std::int64_t documents) const {
  return boundOf(lower1_, lower2_, documents);
}

}  // namespace coword
