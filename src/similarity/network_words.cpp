/*
 * Turns word-list fields into network entries and reads a word-by-word table into a StoredMatrix.
 * Records are fetched in blocks by forEachStoredRecord, each cell's bytes are cut out by
 * storedCellText, and StoredMatrix::set trims them, appends the text to one shared buffer and
 * reads its value once.
 */
#include "similarity/network_words.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "base/number.h"
#include "base/trailing_blanks.h"
#include "similarity/display_label.h"
#include "table/table.h"

namespace coword {

// Every cell starts at offset 0 with length 0 and value 0.0, which is why a cell never set reads
// as empty text worth 0.
StoredMatrix::StoredMatrix(std::size_t size)
    : size_(size), start_(size * size, 0), length_(size * size, 0), values_(size * size, 0.0) {}

void StoredMatrix::set(std::size_t row, std::size_t column, std::string_view storedText) {
  const std::string_view text = withoutBlanks(storedText);
  // A numeric field is at most 20 characters wide; more is a caller's mistake.
  assert(text.size() <= std::numeric_limits<std::uint8_t>::max());
  assert(characters_.size() + text.size() <= std::numeric_limits<std::uint32_t>::max());
  const std::size_t i = index(row, column);
  // The cell keeps only where its text starts in the shared buffer and how long it is; the trimmed
  // bytes are appended, so the buffer grows by the trimmed length alone.
  start_[i] = static_cast<std::uint32_t>(characters_.size());
  length_[i] = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255));
  characters_.append(text.substr(0, length_[i]));
  values_[i] = storedValue(text);
}

std::string_view StoredMatrix::text(std::size_t row, std::size_t column) const {
  const std::size_t i = index(row, column);
  return std::string_view(characters_).substr(start_[i], length_[i]);
}

double storedValue(std::string_view text) { return parsedValue(text); }

NetworkWord networkWord(std::string_view wordField, std::string_view spelling,
                        std::string_view varnameField, const Number& columnSum) {
  const std::string label = displayLabel(wordField);
  return {label, spelling.empty() ? label : std::string(spelling),
          std::string(withoutTrailingBlanks(wordField)),
          std::string(withoutTrailingBlanks(varnameField)),
          trimmedText(columnSum)};
}

void forEachStoredRecord(Table& table,
                         const std::function<void(std::size_t row, const char* record)>& visit) {
  constexpr std::size_t kBlockBytes = 1 << 20;
  const auto n = static_cast<std::size_t>(table.fieldCount());
  // Records per block for about one mebibyte of record bytes, and at least one: with 200-byte
  // records that is 1048576 / 200 = 5242 records.
  const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / table.recordLength());
  std::vector<char> block;
  for (std::size_t first = 0; first < n; first += perBlock) {
    // Record numbers given to the table start at 1, while rows handed to visit start at 0.
    const std::size_t count =
        table.readRecords(static_cast<std::uint32_t>(first + 1), std::min(perBlock, n - first), block);
    for (std::size_t i = 0; i < count; ++i) visit(first + i, block.data() + i * table.recordLength());
    // A read that yields no records ends the pass, so a short table stops here and its missing
    // rows are never visited.
    if (count == 0) break;
  }
}

std::string_view storedCellText(const Table& table, const char* record, std::size_t column) {
  const Field& field = table.fields()[column];
  return std::string_view(record + field.offset, static_cast<std::size_t>(field.width));
}

StoredMatrix storedMatrixOf(Table& table) {
  const auto n = static_cast<std::size_t>(table.fieldCount());
  StoredMatrix matrix(n);
  // N records of the table's record length bound the trimmed text of all cells.
  matrix.reserveText(n * table.recordLength());
  forEachStoredRecord(table, [&](std::size_t row, const char* record) {
    for (std::size_t c = 0; c < n; ++c) matrix.set(row, c, storedCellText(table, record, c));
  });
  return matrix;
}

}  // namespace coword
