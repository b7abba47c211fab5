// What a line of the word file becomes in the word list: the stored word, its
// first 40 characters normalised, and the user's spelling of it that the
// labels show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace coword {

// The width of the word list's WORD field: a longer line is cut there.
inline constexpr std::size_t kWordFieldWidth = 40;

// The text of a prepared line (line_preparation.h) that the field takes:
// without leading blanks (an indented word is the same word), at most 40
// characters.
std::string_view fieldTextOf(std::string_view preparedLine);

// What a prepared line becomes in the word list: its field text normalised,
// without trailing blanks.
std::string storedWordOf(std::string_view preparedLine);

// The line as the user spelt it, without the blanks and tabs around it, as
// UTF-8: a line that is UTF-8 as it stands, any other line read as
// Windows-1252 (single_byte_text.h).
std::string spellingOf(std::string_view line, bool utf8);

}  // namespace coword
