// Numeric values: a magnitude that carries a width and a number of decimals.
//
// Every number the program writes anywhere (a table field, a network file, a
// screen) goes through the one text conversion here, so these rules decide
// what every table holds. Integers stay integers through + - *, a quotient is
// always a real with the run-wide decimals setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coword {

enum class NumberKind : std::uint8_t { Integer, Real };

class Number {
 public:
  // The integer 0 with the default width.
  Number();

  // An integer with the default width and 0 decimals.
  static Number integer(std::int64_t value);
  // A real with the default width and the given decimals.
  static Number real(double value, int decimals);
  // A value with an explicit width and decimals (fields read back, parsed text).
  static Number integer(std::int64_t value, int width);
  static Number real(double value, int width, int decimals);

  NumberKind kind() const { return kind_; }
  bool isInteger() const { return kind_ == NumberKind::Integer; }
  std::int64_t integerValue() const { return integer_; }  // for integers
  double realValue() const { return real_; }              // for reals
  double toDouble() const;
  int width() const { return width_; }
  int decimals() const { return decimals_; }

 private:
  NumberKind kind_ = NumberKind::Integer;
  std::int64_t integer_ = 0;
  double real_ = 0.0;
  std::uint16_t width_ = 10;
  std::uint16_t decimals_ = 0;
};

// The default width of a value (10 or 20, by range and kind).
int defaultWidth(std::int64_t integerValue);
int defaultWidth(double realValue);

// Run-wide decimals given to quotients, powers, square roots and logarithms:
// 2 when the run starts, 6 from the similarity stage on. The setting is kept
// with the run services, so a scope that installs its own gets it back.
int decimalsSetting();
void setDecimalsSetting(int decimals);

// Arithmetic, with width and decimals travelling as the value model says.
// Division by zero raises the zero-divisor failure and yields its substitute.
Number operator+(const Number& a, const Number& b);
Number operator-(const Number& a, const Number& b);
Number operator*(const Number& a, const Number& b);
Number operator/(const Number& a, const Number& b);
Number power(const Number& base, const Number& exponent);
Number squareRoot(const Number& x);  // 0 for x <= 0
Number naturalLog(const Number& x);  // minus infinity for x <= 0
Number absolute(const Number& x);
Number smaller(const Number& a, const Number& b);  // the first when equal

// Comparisons compare the values exactly (as doubles when either is a real).
bool operator==(const Number& a, const Number& b);
bool operator<(const Number& a, const Number& b);
inline bool operator!=(const Number& a, const Number& b) {
  return !(a == b);
}
inline bool operator>(const Number& a, const Number& b) {
  return b < a;
}
inline bool operator<=(const Number& a, const Number& b) {
  return !(b < a);
}
inline bool operator>=(const Number& a, const Number& b) {
  return !(a < b);
}

// The text conversion: exactly `size` characters, `decimals` of them after the
// point (no point when 0), right-aligned, asterisks when the value does not fit.
// The integer part always shows at least one digit (0.5 is "0.5", never ".5"),
// so a size with no position before the point gives asterisks.
// Writes into out[0..size); returns false when the result is asterisks.
bool formatInto(const Number& n, int size, int decimals, char* out);
// The same for a plain real, for loops that hold doubles rather than Numbers.
bool formatRealInto(double value, int size, int decimals, char* out);

// Default form: size = width (+ decimals + 1 when the number has decimals).
std::string formatNumber(const Number& n);
// Width only: size = width, no decimals.
std::string formatNumber(const Number& n, int width);
std::string formatNumber(const Number& n, int width, int decimals);
// The default form without its leading blanks.
std::string trimmedText(const Number& n);
// Trimmed text of an integer (record numbers, counts): "12".
std::string trimmedText(std::int64_t value);

// The text a numeric field of this width and decimals stores: writes `width`
// characters to out and returns true, or fills them with asterisks and returns
// false when the value does not fit (the caller raises the data-width failure).
bool numberToField(const Number& n, int width, int decimals, char* out);

// The number a numeric field's text reads as. Blanks and asterisks read as 0.
// With decimals: a real of width - decimals - 1 and those decimals. Without: an
// integer of the field's width, or a real with 0 decimals when the text holds a
// point or a value beyond 64 bits. Reals are the correctly rounded doubles.
Number fieldToNumber(std::string_view text, int width, int decimals);

// Text to number for typed input: leading blanks, tabs, CR and LF skipped, an
// optional sign, digits with at most one point; text without digits gives the
// integer 0 of the default width. Width and decimals are those typed: the sign
// and the digits before the point (at least one), the digits after it. A point
// makes a real, and so does an integer beyond 64 bits (with 0 decimals).
Number parseNumber(std::string_view text);

// parseNumber(text).toDouble(), bit for bit, read in one pass without making
// the Number: the word-by-word steps read a million stored cells this way.
double parsedValue(std::string_view text);

}  // namespace coword
