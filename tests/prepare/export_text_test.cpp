// The bytes of an export made UTF-8 before any format is read.
#include "prepare/export_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

// Pads each ASCII byte to two bytes: the byte then a zero for little-endian, a zero then the byte
// for big-endian, so "PT" becomes P,0,T,0 or 0,P,0,T.
std::string utf16(std::string_view ascii, bool littleEndian) {
  std::string bytes;
  for (const char c : ascii) {
    bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return bytes;
}

TEST(ExportText, DecodesEveryEncodingAnExportComesIn) {
  // Cases holding zero bytes give their length, since a plain literal would end at the first zero.
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"UTF-8", "PT J\r\n", "PT J\r\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBFPT J\n", "PT J\n"},
      {"UTF-16 LE with BOM", "\xFF\xFE" + utf16("PT\tAU\n", true), "PT\tAU\n"},
      {"UTF-16 BE with BOM", "\xFE\xFF" + utf16("PT\tAU\n", false), "PT\tAU\n"},
      {"UTF-16 LE without BOM", utf16("PT\tAU\n", true), "PT\tAU\n"},
      // é, and 😀 as a surrogate pair
      {"UTF-16 LE beyond ASCII", std::string("\xFF\xFE\xE9\x00\x3D\xD8\x00\xDE", 8), "é😀"},
      {"UTF-16 lone surrogate", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6), "\uFFFDA"},
      {"UTF-8 and one Windows-1252 line", "caf\xC3\xA9\ncaf\xE9\r\n\x93quoted\x94",
       "café\ncafé\r\n“quoted”"},
  };
  for (const auto& c : cases) {
    const ExportText decoded = decodeExport(c.bytes);
    EXPECT_EQ(decoded.text(), c.text) << c.name;
  }
}

TEST(ExportText, NamesTheLinesReadAsWindows1252UpToALimit) {
  std::string bytes = "fine\n";
  for (int i = 0; i < 25; ++i) bytes += "caf\xE9\n";
  const ExportText decoded = decodeExport(bytes);
  ASSERT_EQ(decoded.problems.size(), kReportedSingleByteLines + 1);
  EXPECT_EQ(decoded.problems[0].line, 2);
  EXPECT_EQ(decoded.problems[19].line, 21);
  EXPECT_EQ(decoded.problems[20].reason, "... and 5 more lines read as Windows-1252");
  // Past the limit, lines are still decoded even though they are no longer named.
  EXPECT_TRUE(decoded.text().ends_with("café\ncafé\n"));
}

TEST(ExportText, KeepsAnExportThatIsUtf8AsItIs) {
  // The literal is split after \x9F so that the "e" is not read as one more hex digit of the
  // escape.
  const std::string bytes =
      "TY  - JOUR\nTI  - Stra\xC3\x9F"
      "e\n";
  const ExportText decoded = decodeExport(bytes);
  EXPECT_FALSE(decoded.converted);
  // The pointers being equal shows that the text views the input bytes instead of holding a copy.
  EXPECT_EQ(decoded.text().data(), bytes.data());
  EXPECT_TRUE(decoded.problems.empty());
}

}  // namespace
}  // namespace coword
