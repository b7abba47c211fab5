#include "similarity/network_words.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "base/number.h"
#include "base/trailing_blanks.h"
#include "corpus/word_spellings.h"
#include "similarity/display_label.h"
#include "table/table.h"

namespace coword {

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
  start_[i] = static_cast<std::uint32_t>(characters_.size());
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

NetworkWord networkWord(std::string_view wordField, std::string_view varnameField,
                        const Number& columnSum) {
  const std::string label = displayLabel(wordField);
  std::string spelling = userSpelling(wordField);
  if (spelling.empty()) spelling = label;
  return {label, spelling, std::string(withoutTrailingBlanks(wordField)),
          std::string(withoutTrailingBlanks(varnameField)),
          trimmedText(columnSum)};
}

StoredMatrix storedMatrixOf(Table& table) {
  constexpr std::size_t kBlockBytes = 1 << 20;
  const auto n = static_cast<std::size_t>(table.fieldCount());
  StoredMatrix matrix(n);
  const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / table.recordLength());
  std::vector<char> block;
  for (std::size_t first = 0; first < n; first += perBlock) {
    const std::size_t count =
        table.readRecords(static_cast<std::uint32_t>(first + 1), std::min(perBlock, n - first), block);
    for (std::size_t i = 0; i < count; ++i) {
      const char* record = block.data() + i * table.recordLength();
      for (std::size_t c = 0; c < n; ++c) {
        const Field& field = table.fields()[c];
        matrix.set(first + i, c,
                   std::string_view(record + field.offset, static_cast<std::size_t>(field.width)));
      }
    }
    if (count == 0) break;
  }
  return matrix;
}

}  // namespace coword
