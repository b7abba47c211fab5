#include "export/xml_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

TEST(XmlText, EscapesMarkupAndKeepsWellFormedUtf8) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"NETWORK ANALYSIS", "NETWORK ANALYSIS"},
      {"R&D", "R&amp;D"},
      {"<a href=\"x\">'", "&lt;a href=&quot;x&quot;&gt;&apos;"},
      {"A\tB\nC\rD", "A&#9;B&#10;C&#13;D"},      // kept through attribute normalisation
      {"\x01\x1A\x1F", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // no XML 1.0 character
      {std::string("\0", 1), "\xEF\xBF\xBD"},
      {"#@\x7F", "#@\x7F"},
      {"caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x94\xAC", "caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x94\xAC"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFE and U+FFFF
      // Bytes that begin no well-formed character: a lone Latin-1 byte, a
      // character cut short, an overlong form, a surrogate.
      {"caf\xE9", "caf\xEF\xBF\xBD"},
      {"a\xE2\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(xmlText(c.in), c.out) << c.in;
}

TEST(XmlText, WellFormedUtf8RepairsOnlyWhatIsBroken) {
  EXPECT_EQ(wellFormedUtf8("caf\xC3\xA9 & <x>"), "caf\xC3\xA9 & <x>");
  EXPECT_EQ(wellFormedUtf8("caf\xE9\x80"), "caf\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace coword
