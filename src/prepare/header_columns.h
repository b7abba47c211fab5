// The columns of a delimited export, found by the names its header line gives
// them, so that the order of the columns and the ones a user left out of the
// export do not matter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prepare/field_text.h"

namespace coword {

inline constexpr int kNoColumn = -1;

// The name a header cell gives, without the blanks, quotes and byte order
// mark around it.
std::string_view headerNameOf(std::string_view cell);

// The first column with that name, ignoring case; kNoColumn when there is none.
template <typename Cell>
int columnOf(const std::vector<Cell>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (sameLettersIgnoringCase(headerNameOf(header[i]), name)) return static_cast<int>(i);
  }
  return kNoColumn;
}

// The cell of a column, empty for kNoColumn or a row too short.
template <typename Cell>
std::string_view cellOf(const std::vector<Cell>& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return {};
  return row[static_cast<std::size_t>(column)];
}

}  // namespace coword
