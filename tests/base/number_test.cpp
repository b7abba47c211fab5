/*
 * Tests Number's fixed-width text, its reading from field text and free text, its arithmetic and
 * comparisons, and its zero-divisor failure. Formatting is checked case by case for
 * half-away-from-zero rounding, asterisks when a value has no room, and a cut at sixteen
 * significant digits, and the fast formatter is compared with the exact one over tens of thousands
 * of probe values. Reading is checked against strtod, and by formatting, reading back and
 * formatting again. Every test runs in the NumberTest fixture, so the decimals setting starts at
 * 2, and the random cases use fixed seeds.
 */
#include "base/number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/number_text.h"
#include "base/run_services.h"
#include "support/recording_failures.h"

namespace coword {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// The run's decimals setting as it starts, given back with the rest of the
// run services after the test.
class NumberTest : public ::testing::Test {
 protected:
  // Later tests change this run-wide value with setDecimalsSetting; the scope gives it back when
  // the fixture is destroyed, so the next test again starts at 2.
  const ScopedRunServices services{[](RunServices& s) { s.decimals = 2; }};
};

std::string stars(int count) {
  return std::string(static_cast<std::size_t>(count), '*');
}

// The text is prefilled with question marks, so any position numberToField leaves unwritten shows
// up in the compared text; fits receives what numberToField returns.
std::string field(const Number& n, int width, int decimals, bool* fits = nullptr) {
  std::string text(static_cast<std::size_t>(width), '?');
  const bool ok = numberToField(n, width, decimals, text.data());
  if (fits != nullptr) *fits = ok;
  return text;
}

// The 2 is the number's own decimals; the field tests pass their own width and decimals.
Number real(double value) {
  return Number::real(value, 2);
}

// A number's kind, value, width and decimals, as one expectation.
struct Expected {
  NumberKind kind;
  double value;
  int width;
  int decimals;
};

// Values are compared with exact double equality, so each expected value must be the exact double
// the operation yields.
void expectNumber(const Number& n, const Expected& e, const std::string& what) {
  EXPECT_EQ(n.kind(), e.kind) << what;
  EXPECT_EQ(n.toDouble(), e.value) << what;
  EXPECT_EQ(n.width(), e.width) << what;
  EXPECT_EQ(n.decimals(), e.decimals) << what;
}

struct ResultCase {
  const char* what;
  Number result;
  Expected expected;
};

void expectResults(const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) expectNumber(c.result, c.expected, c.what);
}

// ---------------------------------------------------------------- text form

struct FieldCase {
  Number value;
  int width;
  int decimals;
  std::string text;
};

TEST_F(NumberTest, FieldTextRoundsHalfAwayFromZeroAndPlacesTheSign) {
  // real(1.005) is stored just below 1.005, yet its digits 4, twelve 9s and then 8 count as a half
  // under the rule tested further down, so it shows 1.01. A value that rounds to zero, such as
  // -0.004 at two decimals, gets no minus sign, while -0.005 rounds away to -0.01.
  const std::vector<FieldCase> cases = {
      {Number::integer(5), 11, 6, "   5.000000"},
      {Number::integer(40), 3, 0, " 40"},
      {Number::integer(-17), 3, 0, "-17"},
      {Number::integer(0), 5, 2, " 0.00"},
      {Number::integer(kInt64Min), 20, 0, "-9223372036854775808"},
      {real(8.995), 4, 2, "9.00"},
      {real(1.005), 4, 2, "1.01"},
      {real(0.12345), 6, 3, " 0.123"},
      {real(0.1235), 6, 3, " 0.124"},
      {real(2.0 / 3.0), 10, 6, "  0.666667"},
      {real(-0.5), 6, 3, "-0.500"},
      {real(-0.9996), 6, 3, "-1.000"},
      {real(-0.004), 5, 2, " 0.00"},
      {real(-0.005), 5, 2, "-0.01"},
      {real(-0.0), 5, 2, " 0.00"},
      {real(9.9996), 6, 3, "10.000"},
      {real(-9999.9999994), 12, 6, "-9999.999999"},
      {real(0.5), 1, 0, "1"},
      {real(-0.5), 2, 0, "-1"},
      {real(0.4999), 1, 0, "0"},
      {real(-0.4999), 1, 0, "0"},
      {real(2.5), 3, 0, "  3"},
      {real(-2.5), 3, 0, " -3"},
      {real(1e-300), 6, 3, " 0.000"},
      {real(5e-324), 6, 3, " 0.000"},
      {real(123456.0), 10, 2, " 123456.00"},
      {real(0.05), 4, 1, " 0.1"},
  };
  for (const FieldCase& c : cases) {
    // fits starts false, so a passing check shows that numberToField itself reported the text
    // fits.
    bool fits = false;
    EXPECT_EQ(field(c.value, c.width, c.decimals, &fits), c.text)
        << c.value.toDouble() << " in " << c.width << "," << c.decimals;
    EXPECT_TRUE(fits) << c.text;
  }
}

TEST_F(NumberTest, ValuesWithoutRoomBecomeAsterisks) {
  // Each width is too small: 1024 needs four positions, -0.5 at three decimals needs six, and
  // infinities, NaN and 1e300 in twenty positions fill every position with asterisks.
  const std::vector<FieldCase> cases = {
      {Number::integer(1024), 3, 0, "***"},
      {Number::integer(-17), 2, 0, "**"},
      {Number::integer(-5), 1, 0, "*"},
      {Number::integer(5), 3, 2, "***"},  // no position before the point
      {Number::integer(5), 2, 2, "**"},   // not even one for the point
      {real(0.5), 3, 2, "***"},
      {real(99.9996), 6, 3, "******"},
      {real(-9.9996), 6, 3, "******"},
      {real(123.4567), 6, 3, "******"},
      {real(-0.5), 5, 3, "*****"},  // the sign has no position left
      {real(99999.9999995), 12, 6, "************"},
      {real(kInfinity), 8, 2, "********"},
      {real(-kInfinity), 8, 2, "********"},
      {real(kNaN), 4, 0, "****"},
      {real(1e300), 20, 2, "********************"},
  };
  for (const FieldCase& c : cases) {
    // fits starts true, so false must come from numberToField.
    bool fits = true;
    EXPECT_EQ(field(c.value, c.width, c.decimals, &fits), c.text)
        << c.value.toDouble() << " in " << c.width << "," << c.decimals;
    EXPECT_FALSE(fits) << c.text;
  }
}

TEST_F(NumberTest, RealsShowSixteenSignificantDigitsAndNoRoundingBeyond) {
  // Digits past the sixteenth significant one print as zeros: 1/3 shows sixteen 3s and then zeros,
  // and 1234567890123456.75 keeps .0 at one decimal because the dropped 7 is not rounded in.
  const std::vector<FieldCase> cases = {
      {real(0.1), 22, 20, "0.10000000000000000000"},
      {real(1.0 / 3.0), 22, 20, "0.33333333333333330000"},
      {real(123456789012345678.0), 20, 0, "  123456789012345600"},
      {real(std::ldexp(1.0, 60)), 20, 0, " 1152921504606846000"},
      {real(-std::ldexp(1.0, 60)), 20, 0, "-1152921504606846000"},
      // 1234567890123456.75: the first dropped digit is the seventeenth.
      {real(1234567890123456.75), 17, 0, " 1234567890123456"},
      {real(1234567890123456.75), 19, 1, " 1234567890123456.0"},
      {real(999999999999999.9), 17, 0, " 1000000000000000"},
      {real(1e22), 24, 0, " 10000000000000000000000"},
      {real(std::ldexp(1.0, -40)), 24, 20, "  0.00000000000090949470"},
      // Integers carry all their digits.
      {Number::integer(1234567890123456789), 20, 0, " 1234567890123456789"},
      {Number::integer(1234567890123456789), 22, 1, " 1234567890123456789.0"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(field(c.value, c.width, c.decimals), c.text)
        << c.value.toDouble() << " in " << c.width << "," << c.decimals;
  }
}

// Doubles just below a decimal half: the dropped tail starts with 4. It counts
// as 5 when 9s follow up to the sixteenth significant digit and the
// seventeenth is 2 or more.
TEST_F(NumberTest, FourFollowedByNinesRoundsUpOnlyWithASeventeenthDigitOfTwoOrMore) {
  const std::vector<FieldCase> cases = {
      // 0.12499999999999998612...: 4, thirteen 9s, then 8.
      {real(0.12499999999999999), 5, 2, " 0.13"},
      // 2.67499999999999982236...: 4, twelve 9s, then 8.
      {real(2.675), 4, 2, "2.68"},
      // 0.00499999999999999923672...: 4 and fifteen 9s are the sixteen
      // significant digits, the seventeenth is 2.
      {real(std::nextafter(0.005, 0.0)), 4, 2, "0.01"},
      // 0.14999999999999991118...: 4 and fourteen 9s, the seventeenth is 1.
      {real(0.1499999999999999), 5, 1, "  0.1"},
      // 0.44999999999999990007...: the seventeenth is 0.
      {real(0.4499999999999999), 5, 1, "  0.4"},
      // 1.04999999999999915623...: the seventeenth is 1.
      {real(1.0499999999999992), 5, 1, "  1.0"},
      // 2.67499999999999804600...: the 9s stop before the sixteenth digit.
      {real(2.674999999999998), 4, 2, "2.67"},
      // 0.49999999999999988897...: the sixteenth digit is 8.
      {real(std::nextafter(std::nextafter(0.5, 0.0), 0.0)), 1, 0, "0"},
      // The first dropped digit is the sixteenth significant one: 4 then 0
      // (123456789012345.40625) stays, 4 then 5 (...345.453125) rounds up.
      {real(123456789012345.41), 16, 0, " 123456789012345"},
      {real(123456789012345.45), 16, 0, " 123456789012346"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(field(c.value, c.width, c.decimals), c.text)
        << c.value.toDouble() << " in " << c.width << "," << c.decimals;
  }
}

TEST_F(NumberTest, TheThreeFormsOfTheTextAndTheTrimmedText) {
  // Without a width the number's own form is used: an integer's default width of 10 gives nine
  // blanks before the 7.
  EXPECT_EQ(formatNumber(Number::integer(7)), "         7");
  EXPECT_EQ(formatNumber(Number::integer(7), 3), "  7");
  EXPECT_EQ(formatNumber(Number::integer(7), 6, 2), "  7.00");
  // A real's own form has its width in positions, then the point, then its decimals: 4 + 1 + 2 = 7
  // characters.
  EXPECT_EQ(formatNumber(Number::real(3.14159, 4, 2)), "   3.14");
  // A width alone prints no decimals, so 3.5 rounds away from zero to 4; a width of 0 gives an
  // empty text.
  EXPECT_EQ(formatNumber(Number::real(3.5, 4, 2), 3), "  4");
  EXPECT_EQ(formatNumber(Number::real(3.5, 4, 2), 6, 3), " 3.500");
  EXPECT_EQ(formatNumber(Number::real(3.5, 4, 2), 0), "");
  EXPECT_EQ(trimmedText(Number::integer(12)), "12");
  EXPECT_EQ(trimmedText(Number::integer(-12)), "-12");
  EXPECT_EQ(trimmedText(Number::real(0.25, 6, 3)), "0.250");
  // The 23 asterisks are NaN's width of 20 plus the point and the 2 decimals.
  EXPECT_EQ(trimmedText(Number::real(kNaN, 2)), stars(23));  // NaN has width 20
  EXPECT_EQ(trimmedText(12), "12");
  EXPECT_EQ(trimmedText(-7), "-7");
}

TEST_F(NumberTest, QuotientsFollowTheDecimalsSetting) {
  // A quotient takes its decimals from the run's setting, 2 under the fixture: the width of 10,
  // the point and 2 decimals make the 13 characters.
  const Number half = Number::integer(1) / Number::integer(2);
  EXPECT_EQ(formatNumber(half), "         0.50");
  setDecimalsSetting(6);
  EXPECT_EQ(formatNumber(Number::integer(1) / Number::integer(2)), "         0.500000");
  // The logarithm of zero is negative infinity with width 20, which at 6 decimals gives 20 + 1 + 6
  // = 27 asterisks.
  EXPECT_EQ(formatNumber(naturalLog(Number::integer(0))), stars(27));
}

TEST_F(NumberTest, FieldTextReadBackGivesTheSameText) {
  // Reading a 10-wide field with 6 decimals yields width 3, so the default form rebuilds the same
  // ten characters; a field without decimals keeps its width, here 7.
  const Number read = fieldToNumber("  0.500000", 10, 6);
  EXPECT_EQ(formatNumber(read), "  0.500000");
  const Number count = fieldToNumber("     40", 7, 0);
  EXPECT_EQ(formatNumber(count), "     40");
}

// ---------------------------------------------------------------- reading

struct ReadCase {
  std::string text;
  int width;
  int decimals;
  Expected expected;
};

TEST_F(NumberTest, FieldTextReadsAsTheFieldsKindWidthAndDecimals) {
  const NumberKind I = NumberKind::Integer;
  const NumberKind R = NumberKind::Real;
  // With decimals, the read number is real and its width is what remains before the point: 10 - 6
  // - 1 = 3, 12 - 6 - 1 = 5. Without decimals it keeps the field's width, and turns real when
  // digits and a point appear or the digits pass the int64 range. Blanks and asterisks read as
  // zero, and a lone sign or point gives integer zero.
  const std::vector<ReadCase> cases = {
      {"       ", 7, 0, {I, 0, 7, 0}},
      {"*******", 7, 0, {I, 0, 7, 0}},
      {"     42", 7, 0, {I, 42, 7, 0}},
      {"    -42", 7, 0, {I, -42, 7, 0}},
      {"    +42", 7, 0, {I, 42, 7, 0}},
      {" \t\r\n 9", 6, 0, {I, 9, 6, 0}},
      {"   4.5", 6, 0, {R, 4.5, 6, 0}},
      {"    5.", 6, 0, {R, 5, 6, 0}},
      {"9223372036854775807", 19, 0, {I, 9223372036854775807.0, 19, 0}},
      {"-9223372036854775808", 20, 0, {I, -9223372036854775808.0, 20, 0}},
      {"9223372036854775808", 19, 0, {R, 9223372036854775808.0, 19, 0}},
      {"00000000000000000000012", 23, 0, {I, 12, 23, 0}},
      {"  0.500000", 10, 6, {R, 0.5, 3, 6}},
      {"          ", 10, 6, {R, 0, 3, 6}},
      {"**********", 10, 6, {R, 0, 3, 6}},
      {"         5", 10, 6, {R, 5, 3, 6}},
      {"-9999.999999", 12, 6, {R, -9999.999999, 5, 6}},
      {"  12 34", 7, 0, {I, 12, 7, 0}},  // reading stops at the blank
      {" 1.5.2", 6, 1, {R, 1.5, 4, 1}},  // and at a second point
      {"  1e5", 5, 0, {I, 1, 5, 0}},     // and at an exponent
      {"   -.5", 6, 2, {R, -0.5, 3, 2}},
      {"     -", 6, 0, {I, 0, 6, 0}},
      {"     .", 6, 0, {I, 0, 6, 0}},
  };
  for (const ReadCase& c : cases) {
    expectNumber(fieldToNumber(c.text, c.width, c.decimals), c.expected, '"' + c.text + '"');
  }
  // The double comparison above cannot tell the neighbours of 2^63 apart, so the extremes are also
  // checked as int64 values.
  EXPECT_EQ(fieldToNumber("9223372036854775807", 19, 0).integerValue(), kInt64Max);
  EXPECT_EQ(fieldToNumber("-9223372036854775808", 20, 0).integerValue(), kInt64Min);
}

TEST_F(NumberTest, ParsedTextGivesItsOwnWidthAndDecimals) {
  const NumberKind I = NumberKind::Integer;
  const NumberKind R = NumberKind::Real;
  // Free text gives its own shape: \t-7 has width 2 for the minus and the digit, while +7 has
  // width 1; -.5 gets width 2, as its default form -0.5 shows; 12.50 keeps both decimals. Text
  // with no leading number gives integer zero with the default width 10, and reading stops where
  // the number ends, as in 4 documents.
  const std::vector<ReadCase> cases = {
      {"3", 0, 0, {I, 3, 1, 0}},
      {"  12  ", 0, 0, {I, 12, 2, 0}},
      {"\t-7", 0, 0, {I, -7, 2, 0}},
      {"+7", 0, 0, {I, 7, 1, 0}},
      {"007", 0, 0, {I, 7, 3, 0}},
      {"2.7", 0, 0, {R, 2.7, 1, 1}},
      {"12.50", 0, 0, {R, 12.5, 2, 2}},
      {"-.5", 0, 0, {R, -0.5, 2, 1}},
      {"3.", 0, 0, {R, 3, 1, 0}},
      {"4 documents", 0, 0, {I, 4, 1, 0}},
      {"99999999999999999999", 0, 0, {R, 1e20, 20, 0}},
      {"", 0, 0, {I, 0, 10, 0}},
      {"abc", 0, 0, {I, 0, 10, 0}},
      {"-", 0, 0, {I, 0, 10, 0}},
  };
  for (const ReadCase& c : cases) {
    expectNumber(parseNumber(c.text), c.expected, '"' + c.text + '"');
  }
  // The default form shows the number as it was typed, without leading zeros.
  EXPECT_EQ(formatNumber(parseNumber("12.50")), "12.50");
  EXPECT_EQ(formatNumber(parseNumber("-.5")), "-0.5");
}

TEST_F(NumberTest, ReadingGivesTheCorrectlyRoundedDouble) {
  // Fixed seeds keep these random cases the same from run to run.
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 100000000000ULL);
    // The point may land at either end, giving texts such as .123 or 123., which must read the way
    // strtod reads them.
    const std::size_t point = random() % (text.size() + 1);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '.');
    // Up to eleven digits plus up to nine more give up to twenty, more than a double holds, so
    // these cases test correct rounding of long digit strings.
    text += std::to_string(random() % 1000000000ULL);  // digits beyond 17 significant
    const double expected = std::strtod(text.c_str(), nullptr);
    // A width equal to the text's length leaves no padding to skip.
    EXPECT_EQ(fieldToNumber(text, static_cast<int>(text.size()), 0).realValue(), expected) << text;
    EXPECT_EQ(parseNumber("-" + text).realValue(), -expected) << text;
  }
  // Texts of up to 15 digits, as the tables store them, with leading and
  // trailing zeros and the point anywhere.
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 1000000000000000ULL);
    text.insert(0, random() % 3, '0');
    // At most two leading zeros, then a cut to 15 characters, so with the point and a minus the
    // text fits the field width of 20.
    text.resize(std::min<std::size_t>(text.size(), 15));
    const std::size_t point = random() % (text.size() + 1);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '.');
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(parseNumber(text).realValue(), expected) << text;
    EXPECT_EQ(fieldToNumber("-" + text, 20, 0).realValue(), -expected) << text;
  }
  // Hundreds of digits leave the range of doubles.
  EXPECT_EQ(fieldToNumber(std::string(400, '9'), 400, 0).realValue(), kInfinity);
  // A 1 after four hundred zeros lies below the smallest subnormal and reads as 0.0; the width 403
  // is the two characters of 0. plus 401 digits.
  EXPECT_EQ(fieldToNumber("0." + std::string(400, '0') + "1", 403, 0).realValue(), 0.0);
}

// The one-pass reading gives the general reading's double bit for bit: signs
// and zeros of either sign, blanks around, text after the number, no digits,
// 15 digits and more, and random cells as the tables store them.
TEST_F(NumberTest, ParsedValueIsTheParsedNumbersDouble) {
  std::vector<std::string> texts{
      "3",      "  12  ",     "\t-7",         "+7",        "007",     "2.7",
      "-.5",    "3.",         "4 documents", "1.2.3",     "",        "abc",
      "-",      ".",          "-0",          "-0.000000", "0.000000", "  -0.816497",
      "***",    " 1.5e3",     "123456789012345", "1234567890123456", "-999999999999999.5",
      "99999999999999999999", "0.000000000000001", "12345678.1234567"};
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 10000000000ULL);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (text.size() + 1)), '.');
    const std::string sign = random() % 2 == 0 ? "-" : "";
    // Up to three leading blanks and an optional minus, as stored cells carry them.
    texts.push_back(std::string(random() % 4, ' ') + sign + text);
  }
  for (const std::string& text : texts) {
    // Comparing bit patterns tells -0.0 from 0.0, which double equality would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parsedValue(text)),
              std::bit_cast<std::uint64_t>(parseNumber(text).toDouble()))
        << '"' << text << '"';
  }
}

TEST_F(NumberTest, StoredTextReadsBackAsTheSameText) {
  std::mt19937_64 random(13);
  // Fields that show at most 15 significant digits: the text read back lies
  // within a rounding of its double. (Beyond 16 digits the text truncates, and
  // the double nearest a 16-digit text may lie just below it.)
  const int shapes[][2] = {{12, 6}, {10, 3}, {11, 6}, {13, 3}, {7, 0}, {16, 6}};
  for (int i = 0; i < 20000; ++i) {
    // random() >> 11 keeps 53 bits, so the mantissa is exact, and the shift by up to 59 places
    // spreads the values from near 2^53 down to tiny fractions.
    const double value =
        std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)) *
        ((random() & 1) ? -1 : 1);
    for (const auto& shape : shapes) {
      const std::string text = field(real(value), shape[0], shape[1]);
      const Number back = fieldToNumber(text, shape[0], shape[1]);
      if (text.find('*') != std::string::npos) {
        EXPECT_EQ(back.toDouble(), 0.0) << text;  // an overflow reads as 0 ever after
      } else {
        EXPECT_EQ(field(back, shape[0], shape[1]), text) << value;
      }
    }
  }
}

// ---------------------------------------------------------------- fast == exact

std::string exactText(double value, int size, int decimals) {
  // Prefilled like field, so any position formatRealExact leaves unwritten stays visible.
  std::string text(static_cast<std::size_t>(size), '?');
  formatRealExact(value, size, decimals, text.data());
  return text;
}

// Values that probe the fast path's arithmetic: halves at the last decimal and
// their neighbours, 4-9s tails, integers, powers of two, huge and tiny values.
std::vector<double> probeValues(std::mt19937_64& random, int count) {
  std::vector<double> values = {0.0,  -0.0, kInfinity, -kInfinity, kNaN, 5e-324, 2.2e-308, 1.7e308,
                                1e18, 1e17, 1e-19,     9.9999e17,  0.5,  1.5,    2.5};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto sign = [&](double v) { return (random() & 1) ? -v : v; };
  for (int i = 0; i < count; ++i) {
    // Up to 18 decimals, the most any shape in the comparison uses.
    const int decimals = static_cast<int>(random() % 19);
    const double scale = std::pow(10.0, decimals);
    switch (random() % 7) {
      case 0: {  // a decimal half at `decimals`, nudged by a few ulps
        double v = (static_cast<double>(random() % 100000000) + 0.5) / scale;
        // steps runs from -3 to 3: negative values nudge toward zero, positive ones away from it,
        // by up to three ulps.
        const int steps = static_cast<int>(random() % 7) - 3;
        for (int s = 0; s < std::abs(steps); ++s) v = std::nextafter(v, steps < 0 ? 0.0 : 1e300);
        values.push_back(sign(v));
        break;
      }
      case 1:  // a random magnitude over many decades
        values.push_back(sign(std::pow(10.0, unit(random) * 50 - 25)));
        break;
      case 2:  // an integer of any size
        // Shifting a 64-bit draw by 0 to 63 places spreads integers over every size, including
        // ones past 2^53 that the conversion to double rounds.
        values.push_back(sign(static_cast<double>(random() >> (random() % 64))));
        break;
      case 3:  // any bit pattern at all
        // Raw bit patterns also yield NaNs, infinities and subnormals.
        values.push_back(std::bit_cast<double>(static_cast<std::uint64_t>(random())));
        break;
      case 4:  // a short decimal text, as sums and quotients produce them
        values.push_back(sign(static_cast<double>(random() % 10000000) / scale));
        break;
      case 5:  // a value with 9s up to a decimal boundary
        values.push_back(sign(
            std::nextafter(std::round(unit(random) * 1000) / std::pow(10.0, random() % 8), 0.0)));
        break;
      default:  // typical cosines, ratios and statistics
        values.push_back(sign(unit(random) * std::pow(10.0, random() % 8)));
        break;
    }
  }
  return values;
}

TEST_F(NumberTest, FastTextEqualsExactTextForAnyDouble) {
  std::mt19937_64 random(17);
  const std::vector<double> values = probeValues(random, 40000);
  const int programShapes[][2] = {{12, 6}, {10, 3}, {11, 3}, {13, 3}, {10, 6}, {11, 6},
                                  {13, 6}, {7, 0},  {8, 0},  {10, 0}, {6, 3},  {4, 2},
                                  {13, 2}, {17, 6}, {27, 6}, {1, 0},  {24, 18}};
  long covered = 0;
  long compared = 0;
  for (const double value : values) {
    for (const auto& shape : programShapes) {
      std::string fast(static_cast<std::size_t>(shape[0]), '?');
      const FastText result = formatRealFast(value, shape[0], shape[1], fast.data());
      if (result == FastText::NotCovered) continue;
      ++covered;
      // ASSERT stops at the first mismatch; the hexfloat form prints the exact bits of the failing
      // double.
      ASSERT_EQ(fast, exactText(value, shape[0], shape[1]))
          << std::hexfloat << value << std::defaultfloat << " (" << value << ") in " << shape[0]
          << "," << shape[1];
      // Written must come exactly when the text has no asterisks, so any other covered result
      // marks a value without room.
      EXPECT_EQ(result == FastText::Written, fast.find('*') == std::string::npos);
    }
    // A random shape as well: any size, up to 18 decimals.
    const int decimals = static_cast<int>(random() % 19);
    const int size = static_cast<int>(random() % 40);
    std::string fast(static_cast<std::size_t>(size), '?');
    if (formatRealFast(value, size, decimals, fast.data()) != FastText::NotCovered) {
      ASSERT_EQ(fast, exactText(value, size, decimals))
          << std::hexfloat << value << std::defaultfloat << " (" << value << ") in " << size << ","
          << decimals;
    }
    ++compared;
  }
  // Most values are ordinary: the comparison above mostly ran the fast path.
  EXPECT_GT(covered, compared * 8);
}

TEST_F(NumberTest, FastPathCoversOrdinaryValues) {
  char out[32];
  for (const double value : {0.0, 1e-12, 0.123456, -42.5, 99999.9999995, 123456789.0}) {
    EXPECT_NE(formatRealFast(value, 12, 6, out), FastText::NotCovered) << value;
    EXPECT_NE(formatRealFast(value, 10, 3, out), FastText::NotCovered) << value;
    EXPECT_NE(formatRealFast(value, 8, 0, out), FastText::NotCovered) << value;
  }
  // NaN, a 20-wide field with six decimals and 19 decimals fall outside what the fast path takes
  // on.
  EXPECT_EQ(formatRealFast(kNaN, 12, 6, out), FastText::NotCovered);
  EXPECT_EQ(formatRealFast(1e12, 20, 6, out), FastText::NotCovered);
  EXPECT_EQ(formatRealFast(1.0, 30, 19, out), FastText::NotCovered);
}

TEST_F(NumberTest, ExactTextHandlesManyDecimalsAndHugeWidths) {
  // The exact formatter writes decimals well past the fast path's range: 22 for 0.5 and 31 for
  // -1e-30.
  EXPECT_EQ(exactText(0.5, 25, 22), " 0.5000000000000000000000");
  EXPECT_EQ(exactText(-1e-30, 35, 31), " -0.0000000000000000000000000000010");
  // The largest double has 309 digits before the point: 2 blanks, its 16 significant digits and
  // 293 zeros fill the 311 positions.
  EXPECT_EQ(exactText(1.7976931348623157e308, 311, 0),
            "  " + std::string("1797693134862315") + std::string(293, '0'));
  // 0.25 at three decimals needs five positions, so a width of 3 gives asterisks.
  EXPECT_EQ(exactText(0.25, 3, 3), "***");
}

// ---------------------------------------------------------------- arithmetic

TEST_F(NumberTest, SourcesAndDefaultWidths) {
  const NumberKind I = NumberKind::Integer;
  const NumberKind R = NumberKind::Real;
  // A default width is 10 when the value's integer text, sign included, fits in ten characters,
  // and 20 otherwise: -999999999 is ten characters, -1000000000 eleven. Reals follow the same rule
  // on their integer part, and negative infinity gets 20.
  expectResults({
      {"0", Number::integer(0), {I, 0, 10, 0}},
      {"999999999", Number::integer(999999999), {I, 999999999, 10, 0}},
      {"1000000000", Number::integer(1000000000), {I, 1e9, 20, 0}},
      {"-999999999", Number::integer(-999999999), {I, -999999999, 10, 0}},
      {"-1000000000", Number::integer(-1000000000), {I, -1e9, 20, 0}},
      {"2^31", Number::integer(2147483648), {I, 2147483648.0, 10, 0}},
      {"9999999999", Number::integer(9999999999), {I, 9999999999.0, 10, 0}},
      {"10000000000", Number::integer(10000000000), {I, 1e10, 20, 0}},
      {"-2^31-1", Number::integer(-2147483649), {I, -2147483649.0, 20, 0}},
      {"0.001", Number::real(0.001, 3), {R, 0.001, 10, 3}},
      {"real 9999999999", Number::real(9999999999.0, 2), {R, 9999999999.0, 10, 2}},
      {"real 1e10", Number::real(1e10, 2), {R, 1e10, 20, 2}},
      {"real -999999999", Number::real(-999999999.0, 2), {R, -999999999.0, 10, 2}},
      {"real -1e9", Number::real(-1e9, 2), {R, -1e9, 20, 2}},
      {"real -inf", Number::real(-kInfinity, 2), {R, -kInfinity, 20, 2}},
  });
}

TEST_F(NumberTest, WidthAndDecimalsTravelThroughArithmetic) {
  const NumberKind I = NumberKind::Integer;
  const NumberKind R = NumberKind::Real;
  const Number seven = Number::integer(7, 3);  // as read from a field of width 3
  const Number quarter = Number::real(0.25, 4, 2);
  const Number eighth = Number::real(0.125, 4, 3);
  // Each result gets a fresh default width, so 7 + 5 has width 10 although seven came with 3. A
  // sum of reals keeps the larger decimals (3), a product adds them (2 + 3 = 5), and integer
  // results that leave the int64 range turn real. Quotients, powers, roots and logarithms are real
  // with the setting's 2 decimals; a root of a negative gives 0, a logarithm at or below zero
  // negative infinity. absolute returns a nonnegative operand with its width 3 kept.
  expectResults({
      {"7 + 5", seven + Number::integer(5), {I, 12, 10, 0}},
      {"7 - 9", seven - Number::integer(9), {I, -2, 10, 0}},
      {"7 * 6", seven * Number::integer(6), {I, 42, 10, 0}},
      {"2^31 * 2", Number::integer(2147483648) * Number::integer(2), {I, 4294967296.0, 10, 0}},
      {"1e5 * 1e5", Number::integer(100000) * Number::integer(100000), {I, 1e10, 20, 0}},
      {"max + 1", Number::integer(kInt64Max) + Number::integer(1),
       {R, 9223372036854775808.0, 20, 0}},
      {"min - 1", Number::integer(kInt64Min) - Number::integer(1),
       {R, -9223372036854775809.0, 20, 0}},
      {"2^40 * 2^30", Number::integer(1LL << 40) * Number::integer(1LL << 30),
       {R, std::ldexp(1.0, 70), 20, 0}},
      {"max * -1", Number::integer(kInt64Max) * Number::integer(-1),
       {I, -9223372036854775807.0, 20, 0}},
      {"0.25 + 0.125", quarter + eighth, {R, 0.375, 10, 3}},
      {"7 - 0.25", seven - quarter, {R, 6.75, 10, 2}},
      {"0.25 * 0.125", quarter * eighth, {R, 0.03125, 10, 5}},
      {"0.25 * 7", quarter * seven, {R, 1.75, 10, 2}},
      {"1e10 * 0.25", Number::integer(40000000000) * quarter, {R, 1e10, 20, 2}},
      {"7 / 2", seven / Number::integer(2), {R, 3.5, 10, 2}},
      {"2 ^ 10", power(Number::integer(2), Number::integer(10)), {R, 1024, 10, 2}},
      {"sqrt 16", squareRoot(Number::integer(16)), {R, 4, 10, 2}},
      {"sqrt 0", squareRoot(Number::integer(0)), {R, 0, 10, 2}},
      {"sqrt -4", squareRoot(Number::integer(-4)), {R, 0, 10, 2}},
      {"log 1", naturalLog(Number::integer(1)), {R, 0, 10, 2}},
      {"log 0", naturalLog(Number::integer(0)), {R, -kInfinity, 20, 2}},
      {"log -1", naturalLog(quarter - Number::integer(1)), {R, -kInfinity, 20, 2}},
      {"abs 7", absolute(seven), {I, 7, 3, 0}},
      {"abs -7", absolute(Number::integer(-7, 3)), {I, 7, 10, 0}},
      {"abs min", absolute(Number::integer(kInt64Min)), {R, 9223372036854775808.0, 20, 0}},
      {"abs -0.25", absolute(Number::real(-0.25, 4, 2)), {R, 0.25, 10, 2}},
  });
  // From here on quotients, powers and logarithms take 6 decimals.
  setDecimalsSetting(6);
  expectResults({
      {"1 / 4 at 6", Number::integer(1) / Number::integer(4), {R, 0.25, 10, 6}},
      {"2 ^ 0.5 at 6", power(Number::integer(2), Number::real(0.5, 1)), {R, std::sqrt(2.0), 10, 6}},
      {"log e at 6", naturalLog(Number::real(std::exp(1.0), 3)), {R, 1, 10, 6}},
      {"1e10 / 1 at 6", Number::integer(10000000000) / Number::integer(1), {R, 1e10, 20, 6}},
  });
}

TEST_F(NumberTest, SmallerKeepsTheOperandAndPrefersTheFirst) {
  const Number a = Number::integer(3, 7);
  const Number b = Number::real(3.0, 4, 2);
  const Number c = Number::real(2.5, 5, 1);
  // smaller returns one operand untouched, kind, width and decimals included, and on a tie the
  // first: 3 and 3.0 swap roles with their order.
  expectResults({
      {"equal", smaller(a, b), {NumberKind::Integer, 3, 7, 0}},
      {"equal, swapped", smaller(b, a), {NumberKind::Real, 3, 4, 2}},
      {"second smaller", smaller(a, c), {NumberKind::Real, 2.5, 5, 1}},
      {"first smaller", smaller(c, a), {NumberKind::Real, 2.5, 5, 1}},
  });
}

TEST_F(NumberTest, ComparisonsIgnoreWidthAndCompareRealsAsDoubles) {
  EXPECT_EQ(Number::integer(3, 7), Number::integer(3, 2));
  EXPECT_EQ(Number::integer(3), Number::real(3.0, 4, 2));
  EXPECT_LT(Number::integer(2), Number::real(2.5, 1));
  EXPECT_GT(Number::real(-0.5, 1), Number::integer(-1));
  EXPECT_LE(Number::integer(kInt64Max - 1), Number::integer(kInt64Max));
  EXPECT_NE(Number::integer(kInt64Max - 1), Number::integer(kInt64Max));
  // Against a real the integer is a double: 2^53 + 1 meets 2^53.
  EXPECT_EQ(Number::integer((1LL << 53) + 1), Number::real(std::ldexp(1.0, 53), 0));
  // NaN equals nothing, not even itself.
  EXPECT_FALSE(Number::real(kNaN, 0) == Number::real(kNaN, 0));
}

// ---------------------------------------------------------------- zero divisor

TEST_F(NumberTest, ZeroDivisorYieldsZeroByDefault) {
  // By default the quotient is integer zero even for reals: 1.5 / -0.0 prints as a 10-wide integer
  // 0, so -0.0 counts as a zero divisor.
  const Number result = Number::integer(5) / Number::integer(0);
  EXPECT_TRUE(result.isInteger());
  EXPECT_EQ(result.integerValue(), 0);
  EXPECT_EQ(formatNumber(Number::real(1.5, 1) / Number::real(-0.0, 2)), "         0");
}

TEST_F(NumberTest, ZeroDivisorRaisesTheFailureAndUsesItsSubstitute) {
  // The handler answers every failure with a substitute of 9.5, which becomes the quotient; the
  // recorded failure keeps both operands with their own width and decimals.
  const testing::RecordingFailures substituting(
      [](const Failure&) { return FailureAnswer{Decision::Substitute, Number::real(9.5, 1)}; });
  const Number result = Number::integer(5, 3) / Number::real(0.0, 4, 2);
  EXPECT_EQ(result.toDouble(), 9.5);
  ASSERT_EQ(substituting.raised().size(), 1u);
  const Failure& f = substituting.raised()[0];
  EXPECT_EQ(f.genericCode, 5);
  EXPECT_EQ(f.description, "Zero divisor");
  EXPECT_EQ(f.subsystem, "BASE");
  EXPECT_EQ(f.subsystemCode, 1340);
  EXPECT_EQ(f.operation, "/");
  EXPECT_TRUE(f.canSubstitute);
  EXPECT_FALSE(f.canRetry);
  EXPECT_FALSE(f.canDefault);
  ASSERT_EQ(f.arguments.size(), 2u);
  EXPECT_EQ(f.arguments[0].integerValue(), 5);
  EXPECT_EQ(f.arguments[0].width(), 3);
  EXPECT_EQ(f.arguments[1].realValue(), 0.0);
  EXPECT_EQ(f.arguments[1].decimals(), 2);
  EXPECT_EQ(failureMessage(f), "Error BASE/1340  Zero divisor: /");
}

TEST_F(NumberTest, ZeroDivisorStopsTheRunOnBreak) {
  const testing::RecordingFailures quitting(
      [](const Failure&) { return FailureAnswer{Decision::Break, {}}; });
  EXPECT_THROW(Number::integer(1) / Number::integer(0), RunStopped);
}

}  // namespace
}  // namespace coword
