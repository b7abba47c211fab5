// The word file's lines as the word list import takes them: the converted text
// split at its CR LF line ends, without the trailing blanks of each line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coword {

// The width of the word list's WORD field: a longer line is cut there.
inline constexpr std::size_t kWordFieldWidth = 40;

std::vector<std::string> wordFileLines(std::string_view convertedText);

// What a line of the word file becomes in the word list: its first 40
// characters, normalised, without trailing blanks.
std::string storedWordOf(std::string_view line);

}  // namespace coword
