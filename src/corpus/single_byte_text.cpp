/*
 * Gives the characters behind the bytes of lines that are not UTF-8. Bytes 0x80 to 0x9F are looked
 * up in the 32-entry table, and every other byte stands for the code point of its own value.
 */
#include "corpus/single_byte_text.h"

#include "base/utf8_text.h"

namespace coword {
namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes get the replacement.
constexpr char32_t kHighControls[32] = {
    0x20AC, kReplacementCharacter, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacementCharacter, 0x017D, kReplacementCharacter,
    kReplacementCharacter, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacementCharacter, 0x017E, 0x0178,
};

}  // namespace

char32_t characterOfByte(std::uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::string utf8OfSingleByteText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast keeps bytes above 127 from turning negative, which would miss the table's range and
  // give wrong code points.
  for (const char c : text) appendUtf8(out, characterOfByte(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace coword
