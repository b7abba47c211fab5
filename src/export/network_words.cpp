/*
 * Stores a square matrix of numeric field texts compactly. Each cell's blank-trimmed text is
 * appended to one shared character buffer, and the cell keeps only its start offset and its
 * length. text returns a view into that buffer, and value parses that view into a double through
 * storedValue. Start and length are both 0 for a cell that was never set, so its text is empty.
 */
#include "export/network_words.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "table/number.h"

namespace coword {
namespace {

// Trims spaces only, not tabs. For example, "  12.5 " becomes "12.5", and an empty or all-space
// text gives an empty view.
std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

StoredMatrix::StoredMatrix(std::size_t size)
    : size_(size), start_(size * size, 0), length_(size * size, 0) {}

std::size_t StoredMatrix::index(std::size_t row, std::size_t column) const {
  assert(row < size_ && column < size_);
  return row * size_ + column;
}

void StoredMatrix::set(std::size_t row, std::size_t column, std::string_view storedText) {
  const std::string_view text = withoutBlanks(storedText);
  // A numeric field is at most 20 characters wide; more is a caller's mistake.
  assert(text.size() <= std::numeric_limits<std::uint8_t>::max());
  assert(characters_.size() + text.size() <= std::numeric_limits<std::uint32_t>::max());
  const std::size_t i = index(row, column);
  // Setting a cell again appends its new text and leaves the old characters in the buffer
  // unreferenced.
  start_[i] = static_cast<std::uint32_t>(characters_.size());
  // With assertions compiled out, a longer text is cut to its first 255 characters rather than
  // wrapping the uint8_t length.
  length_[i] = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255));
  characters_.append(text.substr(0, length_[i]));
}

std::string_view StoredMatrix::text(std::size_t row, std::size_t column) const {
  const std::size_t i = index(row, column);
  return std::string_view(characters_).substr(start_[i], length_[i]);
}

double StoredMatrix::value(std::size_t row, std::size_t column) const {
  return storedValue(text(row, column));
}

double storedValue(std::string_view text) { return parseNumber(text).toDouble(); }

}  // namespace coword
