// What a line of the word file becomes in the word list: the word list's
// field holds the first 40 characters, normalised.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace coword {

// The width of the word list's WORD field: a longer line is cut there.
inline constexpr std::size_t kWordFieldWidth = 40;

// What a line of the word file becomes in the word list: its first 40
// characters, normalised, without trailing blanks.
std::string storedWordOf(std::string_view line);

}  // namespace coword
