#include "export/xml_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

TEST(XmlText, EscapesMarkupAndMapsSingleBytesToUtf8) {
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
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},        // Latin-1 letters
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      {"\x80\x9F", "\xE2\x82\xAC\xC5\xB8"},      // Windows-1252 euro sign and Y with diaeresis
      {"\x81\x8D\x8F\x90\x9D",                    // unassigned there
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(xmlText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace coword
