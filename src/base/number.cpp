/*
 * Builds Number values and does their arithmetic. Integer +, - and * and absolute work in 128-bit
 * integers, and they fall back to a real with 0 decimals only when the exact result leaves int64.
 * A real operand makes the whole operation a double one. Quotients, powers, roots and logs always
 * become reals with the run-wide decimals setting. Division by zero goes through the failure path
 * and returns the substitute it yields. Comparisons use the integer values when both numbers are
 * integers and doubles otherwise.
 */
#include "base/number.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/failure.h"

namespace coword {
namespace {

// This caps product decimals at what the uint16_t decimals field holds, so 40000 + 40000 decimals
// gives 65535.
constexpr int kMaxDecimals = std::numeric_limits<std::uint16_t>::max();

// Integer results whose exact value leaves 64 bits become reals; the exact
// value is rounded once, to the nearest double.
Number integerOrReal(__int128 exact) {
  if (exact >= std::numeric_limits<std::int64_t>::min() &&
      exact <= std::numeric_limits<std::int64_t>::max()) {
    return Number::integer(static_cast<std::int64_t>(exact));
  }
  // The rounded double gets 0 decimals, and its width comes from defaultWidth for doubles.
  return Number::real(static_cast<double>(exact), 0);
}

bool eitherIsReal(const Number& a, const Number& b) {
  return !a.isInteger() || !b.isInteger();
}

Number realResult(double value) {
  return Number::real(value, decimalsSetting());
}

}  // namespace

Number::Number() = default;

Number Number::integer(std::int64_t value) {
  return integer(value, defaultWidth(value));
}

Number Number::real(double value, int decimals) {
  return real(value, defaultWidth(value), decimals);
}

Number Number::integer(std::int64_t value, int width) {
  Number n;
  n.kind_ = NumberKind::Integer;
  n.integer_ = value;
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
  if (within32Bits) return value >= -999'999'999 && value <= 999'999'999 ? 10 : 20;
  return value >= -999'999'999 && value <= 9'999'999'999 ? 10 : 20;
}

// A real gets width 10 from -999,999,999 to 9,999,999,999 inclusive and 20 otherwise; NaN fails
// both comparisons and gets 20.
int defaultWidth(double value) {
  return value >= -999'999'999.0 && value <= 9'999'999'999.0 ? 10 : 20;
}

Number operator+(const Number& a, const Number& b) {
  if (eitherIsReal(a, b)) {
    // A real or mixed sum keeps the larger decimals of the two, so 1.5 (1 decimal) + 2 gives 3.5
    // with 1 decimal.
    return Number::real(a.toDouble() + b.toDouble(), std::max(a.decimals(), b.decimals()));
  }
  // Widening to __int128 before adding keeps the sum exact, so INT64_MAX + 1 becomes a real rather
  // than wrapping.
  return integerOrReal(static_cast<__int128>(a.integerValue()) + b.integerValue());
}

Number operator-(const Number& a, const Number& b) {
  if (eitherIsReal(a, b)) {
    return Number::real(a.toDouble() - b.toDouble(), std::max(a.decimals(), b.decimals()));
  }
  return integerOrReal(static_cast<__int128>(a.integerValue()) - b.integerValue());
}

Number operator*(const Number& a, const Number& b) {
  if (eitherIsReal(a, b)) {
    // Decimals add, so 1.25 * 0.5 has 3 decimals.
    return Number::real(a.toDouble() * b.toDouble(),
                        std::min(a.decimals() + b.decimals(), kMaxDecimals));
  }
  // Two 64-bit factors never leave 128 bits.
  return integerOrReal(static_cast<__int128>(a.integerValue()) * b.integerValue());
}

Number operator/(const Number& a, const Number& b) {
  // The test is on the double, so integer 0, real 0.0 and -0.0 all count as a zero divisor.
  if (b.toDouble() == 0.0) {
    Failure failure = makeFailure(kZeroDivisor, "BASE", 1340);
    failure.operation = std::string("/");  // (plain "/" trips a false GCC 12 -Wrestrict)
    failure.arguments = {a, b};
    failure.canSubstitute = true;
    // Only a substitute or a stop can come back: the failure offers nothing else.
    return raiseFailureOrStop(failure).substitute;
  }
  // Even 6 / 3 gives a real 2 with the decimals setting, never an integer.
  return realResult(a.toDouble() / b.toDouble());
}

Number power(const Number& base, const Number& exponent) {
  return realResult(std::pow(base.toDouble(), exponent.toDouble()));
}

Number squareRoot(const Number& x) {
  const double value = x.toDouble();
  return realResult(value <= 0.0 ? 0.0 : std::sqrt(value));
}

Number naturalLog(const Number& x) {
  const double value = x.toDouble();
  return realResult(value <= 0.0 ? -std::numeric_limits<double>::infinity() : std::log(value));
}

Number absolute(const Number& x) {
  if (!x.isInteger()) return Number::real(std::fabs(x.realValue()), x.decimals());
  if (x.integerValue() >= 0) return x;
  // Negating INT64_MIN leaves int64, so the value is widened first and comes back as a real.
  return integerOrReal(-static_cast<__int128>(x.integerValue()));
}

Number smaller(const Number& a, const Number& b) {
  return b < a ? b : a;
}

bool operator==(const Number& a, const Number& b) {
  // Any real operand makes the comparison one of doubles, so an integer above 2^53 can equal a
  // nearby real.
  if (eitherIsReal(a, b)) return a.toDouble() == b.toDouble();
  return a.integerValue() == b.integerValue();
}

bool operator<(const Number& a, const Number& b) {
  if (eitherIsReal(a, b)) return a.toDouble() < b.toDouble();
  return a.integerValue() < b.integerValue();
}

}  // namespace coword
