// What the single-byte text of the word lists and documents stands for.
// Bytes below 128 are ASCII; bytes 128 to 255 are read as Windows-1252, the
// single-byte code page of Western text files (Latin-1 with printable
// characters in place of the C1 controls at 128 to 159).
#pragma once

#include <cstdint>

namespace coword {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character a byte stands for; the five bytes Windows-1252 leaves
// unassigned give U+FFFD.
char32_t characterOfByte(std::uint8_t byte);

}  // namespace coword
