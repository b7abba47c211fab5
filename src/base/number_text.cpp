// A number's text: what every table field, network file and screen shows.
//
// A real shows the digits of its exact binary value, at most 16 significant
// ones, rounded half away from zero at the last shown decimal. A dropped tail
// of 4 and 9s up to the sixteenth significant digit, then a digit of 2 or more,
// also rounds up: that is how a double just below a decimal half (8.995 is
// 8.99499999999999921...) still rounds as its decimal text promises.
#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "base/number.h"
#include "base/trailing_blanks.h"

namespace coword {
namespace {

using u128 = unsigned __int128;

constexpr auto kPowersOf10 = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

constexpr int kSignificantDigits = 16;
constexpr int kFastMaxDecimals = 18;

// The fast path keeps |x|·10^D below 10^18, so its digits fit a 64-bit integer.
constexpr double kFastLimit[kFastMaxDecimals + 1] = {1e18, 1e17, 1e16, 1e15, 1e14, 1e13, 1e12,
                                                     1e11, 1e10, 1e9,  1e8,  1e7,  1e6,  1e5,
                                                     1e4,  1e3,  1e2,  1e1,  1e0};

// Below 10^-(D+1) a magnitude shows as zero: |x|·10^D < 0.1 cannot round up.
// (The doubles may lie a hair above the powers of ten; that hair changes nothing.)
constexpr double kNegligible[kFastMaxDecimals + 1] = {
    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9, 1e-10,
    1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Number of decimal digits of v; 0 for 0.
int digitCount(std::uint64_t v) {
  const int estimate = (std::bit_width(v) * 1233) >> 12;  // log10(2) ~ 1233/4096
  return estimate + (v >= kPowersOf10[estimate] ? 1 : 0);
}

// Writes the digits of v so that they end just before `end`, at least
// `minimum` of them (zeros in front); returns where they begin.
template <typename Unsigned>
char* writeDigitsOf(Unsigned v, char* end, int minimum) {
  char* p = end;
  while (v >= 100) {
    const Unsigned pair = v % 100;
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * v, 2);
  } else if (v > 0) {
    *--p = static_cast<char>('0' + v);
  }
  while (end - p < minimum) *--p = '0';
  return p;
}

// 32-bit arithmetic is the cheaper one, and most values fit it.
char* writeDigits(std::uint64_t v, char* end, int minimum) {
  return v <= std::numeric_limits<std::uint32_t>::max()
             ? writeDigitsOf(static_cast<std::uint32_t>(v), end, minimum)
             : writeDigitsOf(v, end, minimum);
}

bool fillAsterisks(int size, char* out) {
  if (size > 0) std::memset(out, '*', static_cast<std::size_t>(size));
  return false;
}

// Lays out the shown digits: integer digits right-aligned before the point
// with the sign directly in front of them, then the decimals; decimals beyond
// the ones given are zeros. Asterisks when the integer part has no room.
bool placeDigits(bool sign, std::string_view integerDigits, std::string_view decimalDigits,
                 int size, int decimals, char* out) {
  assert(!integerDigits.empty());
  assert(decimalDigits.size() <= static_cast<std::size_t>(decimals));
  const long positions = decimals > 0 ? long{size} - decimals - 1 : long{size};
  const long needed = static_cast<long>(integerDigits.size()) + (sign ? 1 : 0);
  if (positions < needed) return fillAsterisks(size, out);
  char* p = out;
  std::memset(p, ' ', static_cast<std::size_t>(positions - needed));
  p += positions - needed;
  if (sign) *p++ = '-';
  std::memcpy(p, integerDigits.data(), integerDigits.size());
  p += integerDigits.size();
  if (decimals == 0) return true;
  *p++ = '.';
  if (!decimalDigits.empty()) std::memcpy(p, decimalDigits.data(), decimalDigits.size());
  std::memset(p + decimalDigits.size(), '0', decimals - decimalDigits.size());
  return true;
}

// Lays out `shown`, the shown digits of |x|·10^D as one integer, straight
// into the output from its right end. D is a constant here, so splitting off
// the decimals costs multiplications rather than divisions.
template <int D>
bool placeScaled(bool negative, std::uint64_t shown, int size, char* out) {
  constexpr std::uint64_t unit = kPowersOf10[D];
  const std::uint64_t whole = shown / unit;
  const long wholeDigits = std::max(digitCount(whole), 1);
  const bool sign = negative && shown != 0;
  const long positions = D > 0 ? long{size} - D - 1 : long{size};
  if (positions < wholeDigits + (sign ? 1 : 0)) return fillAsterisks(size, out);
  char* p = out + size;
  if constexpr (D > 0) {
    using Fraction = std::conditional_t<(D <= 9), std::uint32_t, std::uint64_t>;
    Fraction fraction = static_cast<Fraction>(shown - whole * unit);
    for (int i = 0; i < D / 2; ++i) {
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * (fraction % 100), 2);
      fraction /= 100;
    }
    if constexpr (D % 2 == 1) *--p = static_cast<char>('0' + fraction);
    *--p = '.';
  }
  p = writeDigits(whole, p, 1);
  if (sign) *--p = '-';
  while (p > out) *--p = ' ';
  return true;
}

using PlaceScaled = bool (*)(bool, std::uint64_t, int, char*);

template <std::size_t... D>
constexpr std::array<PlaceScaled, sizeof...(D)> placeScaledTable(std::index_sequence<D...>) {
  return {&placeScaled<static_cast<int>(D)>...};
}

// Whether a dropped tail rem / 2^q rounds up when the kept digits have K
// significant digits (K <= 15): rem/2^q >= 1/2 - 8·10^(K-17). That bound is
// the tail "4 9...9 2" read up to the seventeenth significant digit.
bool dropsRoundUp(u128 remainder, int q, int keptDigits) {
  const u128 half = u128{1} << (q - 1);
  if (remainder >= half) return true;
  // Near misses only: half - rem <= 8·2^q / 10^(17-K), checked without overflow.
  const int tail = 17 - keptDigits;
  const int log2Tail = std::bit_width(kPowersOf10[tail]) - 1;  // 2^log2Tail <= 10^tail
  if (q + 3 < log2Tail) return false;
  const u128 shortfall = half - remainder;
  if (shortfall > (u128{1} << (q + 3 - log2Tail))) return false;
  return shortfall * kPowersOf10[tail] <= (u128{1} << (q + 3));
}

// Digits beyond the sixteenth significant one show as zeros.
std::uint64_t keepSixteenDigits(std::uint64_t digits, int count) {
  if (count <= kSignificantDigits) return digits;
  const std::uint64_t unit = kPowersOf10[count - kSignificantDigits];
  return digits - digits % unit;
}

// The shown digits of magnitude·10^D as one integer, or false outside the
// fast path's range.
bool shownDigitsFast(double magnitude, int decimals, std::uint64_t& shown) {
  if (decimals < 0 || decimals > kFastMaxDecimals || !(magnitude < kFastLimit[decimals])) {
    return false;
  }
  if (magnitude < kNegligible[decimals]) {
    shown = 0;
    return true;
  }
  // A normal double here: magnitude = mantissa · 2^exponent.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int exponent = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const std::uint64_t scale = kPowersOf10[decimals];
  if (exponent >= 0) {
    // An integer below 10^18 in all: exponent <= 7, no fraction to round.
    const std::uint64_t digits = (mantissa << exponent) * scale;
    shown = keepSixteenDigits(digits, digitCount(digits));
    return true;
  }
  // magnitude >= 10^-19 bounds the shift: 2^q <= 2^53 · 10^19 < 2^117.
  const int q = -exponent;
  assert(q <= 117);
  const u128 scaled = u128{mantissa} * scale;
  const std::uint64_t kept = static_cast<std::uint64_t>(scaled >> q);
  const int keptDigits = digitCount(kept);
  if (keptDigits >= kSignificantDigits) {
    shown = keepSixteenDigits(kept, keptDigits);
    return true;
  }
  const u128 remainder = scaled & ((u128{1} << q) - 1);
  shown = kept + (dropsRoundUp(remainder, q, keptDigits) ? 1 : 0);
  return true;
}

// The digit at index i of a digit string, zeros beyond its end.
int digitAt(const std::string& digits, std::size_t i) {
  return i < digits.size() ? digits[i] - '0' : 0;
}

// Whether the dropped tail starting at `first` rounds up, given the index of
// the sixteenth significant digit.
bool tailRoundsUp(const std::string& digits, std::size_t first, std::size_t sixteenth) {
  const int lead = digitAt(digits, first);
  if (lead != 4) return lead >= 5;
  for (std::size_t i = first + 1; i <= sixteenth; ++i) {
    if (digitAt(digits, i) != 9) return false;
  }
  return digitAt(digits, sixteenth + 1) >= 2;
}

// Adds one at the last digit; a carry out of the first digit makes a new 1.
void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

bool formatIntegerInto(std::int64_t value, int size, int decimals, char* out) {
  char buffer[20];
  char* end = buffer + sizeof buffer;
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* first = writeDigits(magnitude, end, 1);
  return placeDigits(value < 0, {first, static_cast<std::size_t>(end - first)}, {}, size, decimals,
                     out);
}

// The number at the start of a text: blanks, tabs, CR and LF skipped, an
// optional sign, digits with at most one point; reading stops at anything else.
struct NumberText {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view decimalDigits;
  bool hasPoint = false;
  std::string_view span;  // the digits with their point, as from_chars reads them

  bool hasDigits() const { return !integerDigits.empty() || !decimalDigits.empty(); }
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// Where a number's text starts: after leading blanks, tabs, CR and LF.
std::size_t afterLeadingSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
    ++i;
  }
  return i;
}

NumberText scanNumber(std::string_view text) {
  NumberText scanned;
  std::size_t i = afterLeadingSpace(text);
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) scanned.negative = text[i++] == '-';
  const std::size_t start = i;
  i = skipDigits(text, i);
  scanned.integerDigits = text.substr(start, i - start);
  if (i < text.size() && text[i] == '.') {
    scanned.hasPoint = true;
    const std::size_t decimalStart = ++i;
    i = skipDigits(text, i);
    scanned.decimalDigits = text.substr(decimalStart, i - decimalStart);
  }
  scanned.span = text.substr(start, i - start);
  return scanned;
}

// Every power of ten up to 10^15 is a double exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The magnitude of a text of at most 15 digits: the digits as an integer
// and the power of ten of its decimals are both doubles exactly, so their
// quotient, which the processor rounds correctly, is the correctly rounded
// value of the text, as from_chars gives it, at a fraction of its cost.
bool shortRealValue(const NumberText& scanned, double& magnitude) {
  if (scanned.integerDigits.size() + scanned.decimalDigits.size() > 15) return false;
  std::uint64_t digits = 0;
  for (const char c : scanned.integerDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  for (const char c : scanned.decimalDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  magnitude = static_cast<double>(digits) / kPowersOfTen[scanned.decimalDigits.size()];
  return true;
}

// The correctly rounded double of the scanned text.
double realValue(const NumberText& scanned) {
  double magnitude = 0.0;
  if (shortRealValue(scanned, magnitude)) return scanned.negative ? -magnitude : magnitude;
  const auto result =
      std::from_chars(scanned.span.data(), scanned.span.data() + scanned.span.size(), magnitude,
                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Only texts of hundreds of digits get here: beyond the largest double
    // rounds to infinity, below the smallest to zero.
    const bool large = scanned.integerDigits.find_first_not_of('0') != std::string_view::npos;
    magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  assert(result.ec == std::errc{} || result.ec == std::errc::result_out_of_range);
  return scanned.negative ? -magnitude : magnitude;
}

// The integer value of digits without a point, or false when it leaves 64 bits.
bool integerValue(const NumberText& scanned, std::int64_t& value) {
  std::uint64_t magnitude = 0;
  for (const char c : scanned.integerDigits) {
    if (__builtin_mul_overflow(magnitude, std::uint64_t{10}, &magnitude) ||
        __builtin_add_overflow(magnitude, static_cast<std::uint64_t>(c - '0'), &magnitude)) {
      return false;
    }
  }
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                              (scanned.negative ? 1 : 0);
  if (magnitude > limit) return false;
  value = scanned.negative ? static_cast<std::int64_t>(0 - magnitude)
                           : static_cast<std::int64_t>(magnitude);
  return true;
}

int clampedCount(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

FastText formatRealFast(double value, int size, int decimals, char* out) {
  if (!std::isfinite(value)) return FastText::NotCovered;
  std::uint64_t shown = 0;
  if (!shownDigitsFast(std::fabs(value), decimals, shown)) return FastText::NotCovered;
  static constexpr auto place = placeScaledTable(std::make_index_sequence<kFastMaxDecimals + 1>());
  return place[static_cast<std::size_t>(decimals)](value < 0, shown, size, out)
             ? FastText::Written
             : FastText::Asterisks;
}

bool formatRealExact(double value, int size, int decimals, char* out) {
  assert(decimals >= 0);
  if (!std::isfinite(value)) return fillAsterisks(size, out);
  // Every double has a finite expansion: at most 309 integer digits and as
  // many decimals as its binary point lies left of its last mantissa bit
  // (1074 at most). Asked for exactly those, to_chars has nothing to round.
  const int binaryExponent = std::max(std::ilogb(value), -1022) - 52;
  char expansion[1500];
  const auto [end, error] = std::to_chars(expansion, expansion + sizeof expansion, std::fabs(value),
                                          std::chars_format::fixed, std::max(-binaryExponent, 0));
  assert(error == std::errc{});
  const char* point = std::find(expansion, end, '.');
  const char* integerStart = expansion;
  while (integerStart < point && *integerStart == '0') ++integerStart;
  // All digits without leading zeros; index i is the i-th digit from the left.
  std::string all(integerStart, point);
  const std::size_t integerCount = all.size();
  if (point != end) all.append(point + 1, static_cast<const char*>(end));

  std::string shown(all, 0, std::min(all.size(), integerCount + decimals));
  shown.resize(integerCount + decimals, '0');
  const std::size_t firstSignificant = all.find_first_not_of('0');
  if (firstSignificant != std::string::npos) {
    const std::size_t sixteenth = firstSignificant + kSignificantDigits - 1;
    for (std::size_t i = sixteenth + 1; i < shown.size(); ++i) shown[i] = '0';
    const std::size_t firstDropped = shown.size();
    if (firstDropped <= sixteenth && tailRoundsUp(all, firstDropped, sixteenth)) {
      incrementDigits(shown);
    }
  }
  const std::size_t integerDigits = shown.size() - decimals;
  const std::string_view integerPart =
      integerDigits == 0 ? std::string_view("0") : std::string_view(shown).substr(0, integerDigits);
  const bool anyShown = shown.find_first_not_of('0') != std::string::npos;
  return placeDigits(value < 0 && anyShown, integerPart,
                     std::string_view(shown).substr(integerDigits), size, decimals, out);
}

bool formatRealInto(double value, int size, int decimals, char* out) {
  switch (formatRealFast(value, size, decimals, out)) {
    case FastText::Written:
      return true;
    case FastText::Asterisks:
      return false;
    case FastText::NotCovered:
      break;
  }
  return formatRealExact(value, size, decimals, out);
}

bool formatInto(const Number& n, int size, int decimals, char* out) {
  assert(decimals >= 0);
  return n.isInteger() ? formatIntegerInto(n.integerValue(), size, decimals, out)
                       : formatRealInto(n.realValue(), size, decimals, out);
}

std::string formatNumber(const Number& n, int width, int decimals) {
  std::string text(static_cast<std::size_t>(std::max(width, 0)), ' ');
  formatInto(n, width, decimals, text.data());
  return text;
}

std::string formatNumber(const Number& n, int width) {
  return formatNumber(n, width, 0);
}

std::string formatNumber(const Number& n) {
  const int decimals = n.decimals();
  return formatNumber(n, n.width() + (decimals > 0 ? decimals + 1 : 0), decimals);
}

std::string trimmedText(const Number& n) {
  return std::string(withoutLeadingBlanks(formatNumber(n)));
}

std::string trimmedText(std::int64_t value) {
  return std::to_string(value);
}

bool numberToField(const Number& n, int width, int decimals, char* out) {
  return formatInto(n, width, decimals, out);
}

Number fieldToNumber(std::string_view text, int width, int decimals) {
  const NumberText scanned = scanNumber(text);
  if (decimals > 0) {
    const double value = scanned.hasDigits() ? realValue(scanned) : 0.0;
    return Number::real(value, std::max(width - decimals - 1, 0), decimals);
  }
  std::int64_t value = 0;
  if (!scanned.hasDigits() || (!scanned.hasPoint && integerValue(scanned, value))) {
    return Number::integer(value, width);
  }
  return Number::real(realValue(scanned), width, 0);
}

double parsedValue(std::string_view text) {
  std::size_t i = afterLeadingSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint64_t digits = 0;
  std::size_t count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      // Longer digit strings are not exact as a double: read them the long way.
      if (count == 15) return parseNumber(text).toDouble();
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0) return 0.0;
  // An integer is the 64-bit value's double (no negative zero); a real is
  // the correctly rounded quotient, as shortRealValue gives it.
  if (!point) return static_cast<double>(negative ? -static_cast<std::int64_t>(digits)
                                                  : static_cast<std::int64_t>(digits));
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

Number parseNumber(std::string_view text) {
  const NumberText scanned = scanNumber(text);
  if (!scanned.hasDigits()) return Number::integer(0);
  // The width the text itself gave the integer part: its sign and digits, and
  // at least the one digit the text form shows for a part without digits.
  const int width = clampedCount((scanned.negative ? 1 : 0) +
                                 std::max<std::size_t>(scanned.integerDigits.size(), 1));
  std::int64_t value = 0;
  if (!scanned.hasPoint && integerValue(scanned, value)) return Number::integer(value, width);
  return Number::real(realValue(scanned), width, clampedCount(scanned.decimalDigits.size()));
}

}  // namespace coword
