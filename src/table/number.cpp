/*
 * Builds Numbers as integers or reals with a width and decimals; when no width is given, the
 * value's size picks a default width of 10 or 20.
 */
#include "table/number.h"

namespace coword {

Number::Number() = default;

Number Number::integer(std::int64_t value) { return integer(value, defaultWidth(value)); }

Number Number::real(double value, int decimals) {
  return real(value, defaultWidth(value), decimals);
}

Number Number::integer(std::int64_t value, int width) {
  Number n;
  n.kind_ = NumberKind::Integer;
  n.integer_ = value;
  // The width is kept in 16 bits.
  n.width_ = static_cast<std::uint16_t>(width);
  n.decimals_ = 0;
  return n;
}

Number Number::real(double value, int width, int decimals) {
  Number n;
  n.kind_ = NumberKind::Real;
  n.real_ = value;
  n.width_ = static_cast<std::uint16_t>(width);
  n.decimals_ = static_cast<std::uint16_t>(decimals);
  return n;
}

double Number::toDouble() const {
  return isInteger() ? static_cast<double>(integer_) : real_;
}

int defaultWidth(std::int64_t value) {
  const bool within32Bits = value >= INT32_MIN && value <= INT32_MAX;
  // Within 32 bits, only values up to ±999,999,999 get 10, so 2,000,000,000 gets 20. Outside 32
  // bits the upper bound is 9,999,999,999, so 3,000,000,000 gets 10.
  if (within32Bits) return value >= -999'999'999 && value <= 999'999'999 ? 10 : 20;
  return value >= -999'999'999 && value <= 9'999'999'999 ? 10 : 20;
}

int defaultWidth(double value) {
  return value >= -999'999'999.0 && value <= 9'999'999'999.0 ? 10 : 20;
}

}  // namespace coword
