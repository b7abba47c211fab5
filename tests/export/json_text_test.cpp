#include "export/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace coword {
namespace {

TEST(JsonText, StringsStayAsciiAndCannotLeaveTheScriptElement) {
  const struct {
    std::string_view text;
    const char* json;
  } cases[] = {
      {"Network analysis", R"("Network analysis")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"</script><!--", R"("\u003c/script\u003e\u003c!--")"},
      {"A&B", R"("A\u0026B")"},
      {"tab\tline\nend\r", R"("tab\u0009line\u000aend\u000d")"},
      {"\x7f", R"("\u007f")"},
      {"caf\xC3\xA9", R"("caf\u00e9")"},
      {"\xE2\x80\xA6\xE2\x82\xAC\xE2\x80\xA8", R"("\u2026\u20ac\u2028")"},
      {"\xF0\x9F\x94\xAC", R"("\ud83d\udd2c")"},    // beyond U+FFFF: a surrogate pair
      {"caf\xE9\x81", R"("caf\ufffd\ufffd")"},     // no well-formed UTF-8
      {std::string_view("a\0b", 3), R"("a\u0000b")"},
  };
  // Malformed UTF-8 gives U+FFFD: here the two bytes after "caf" give two of them.
  for (const auto& c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

TEST(JsonText, NumbersInFixedNotationWithoutTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* json;
  } cases[] = {
      {0.816497, 6, "0.816497"}, {12.0, 1, "12"},    {570.64, 1, "570.6"},
      {0.5, 6, "0.5"},           {-0.04, 1, "0"},    {-3.25, 2, "-3.25"},
      {std::numeric_limits<double>::quiet_NaN(), 3, "0"},
      {std::numeric_limits<double>::infinity(), 3, "0"},
  };
  // Rounding comes before trimming, so 570.64 at one decimal gives 570.6, and -0.04 rounds to zero
  // and loses its minus sign.
  for (const auto& c : cases) {
    std::string out;
    appendJsonNumber(out, c.value, c.decimals);
    EXPECT_EQ(out, c.json) << c.value;
  }
  std::string largest;
  // With no exponent, all 309 integer digits of the largest double are written, and nothing after
  // them.
  appendJsonNumber(largest, std::numeric_limits<double>::max(), 6);
  EXPECT_EQ(largest.size(), 309u);
  EXPECT_TRUE(largest.starts_with("17976931348623157"));
}

}  // namespace
}  // namespace coword
