// What the bytes of a line that is not UTF-8 stand for. Bytes below 128 are
// ASCII; bytes 128 to 255 are read as Windows-1252, the single-byte code page
// of Western text files (Latin-1 with printable characters in place of the C1
// controls at 128 to 159).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coword {

// The character a byte stands for; the five bytes Windows-1252 leaves
// unassigned give U+FFFD.
char32_t characterOfByte(std::uint8_t byte);

// The text as UTF-8, every byte read as its Windows-1252 character.
std::string utf8OfSingleByteText(std::string_view text);

}  // namespace coword
