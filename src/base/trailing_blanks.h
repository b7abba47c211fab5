// Lines and words reach the corpus code as fixed-width fields, mostly blanks
// (a line field is 1360 wide, a line a few dozen characters), so the blanks
// at their end are skipped eight at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace coword {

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

}  // namespace coword
