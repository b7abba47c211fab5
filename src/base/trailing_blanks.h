// Blank trimming for the fixed-width fields and padded texts every floor reads:
// the one place that says which blanks a word, a label or a figure drops.
// Only the blank (space) counts; tabs and other bytes stay.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace coword {

// Lines and words reach the corpus code as fixed-width fields, mostly blanks
// (a line field is 1360 wide, a line a few dozen characters), so the blanks
// at their end are skipped eight at a time.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  std::size_t end = text.size();
  while (end >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text.data() + end - 8, 8);
    if (chunk != kEightBlanks) break;
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Empty when the text holds nothing but blanks.
inline std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

inline std::string_view withoutBlanks(std::string_view text) {
  return withoutLeadingBlanks(withoutTrailingBlanks(text));
}

}  // namespace coword
