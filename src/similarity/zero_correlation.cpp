#include "similarity/zero_correlation.h"

#include <algorithm>

#include "table/number.h"

namespace coword {
namespace {

double boundOf(double first, double second, std::int64_t documents) {
  // Through the value model, so that n = 0 meets the zero-divisor handling.
  const Number product = Number::real(first, 0) * Number::real(second, 0);
  return (product / Number::integer(documents)).toDouble();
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

double ZeroCorrelationRange::upperBound(std::int64_t documents) const {
  return boundOf(upper1_, upper2_, documents);
}

double ZeroCorrelationRange::lowerBound(std::int64_t documents) const {
  return boundOf(lower1_, lower2_, documents);
}

}  // namespace coword
