// What the network files and the picture are made from, handed over in memory
// by the similarity procedure: one entry per word in word-list order, and a
// word-by-word table's cells as the table stores them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

class Number;
class Table;

struct NetworkWord {
  std::string label;      // the display label the DL and Pajek files show
  std::string spelling;   // the user's spelling in UTF-8, as the picture and GraphML show it
  std::string word;       // WORD without its trailing blanks
  std::string varname;    // VARNAME without its trailing blanks ("v1")
  std::string frequency;  // the column sum in its trimmed text form ("10", "12.500")
  std::size_t theme = 0;  // its theme's number (1, 2, ...); 0 before themes are found
};

// An N x N table's cells as text, kept in one buffer: a million cells of the
// largest word list stay a few megabytes. Cells not set read as empty text,
// which counts as 0. Each cell's value is read once, as it is set: the
// layout, the map, the themes and the network files each visit every cell,
// and reading its text again on every visit cost more than all of them.
class StoredMatrix {
 public:
  explicit StoredMatrix(std::size_t size);

  std::size_t size() const { return size_; }
  // Keeps the text without leading and trailing blanks, so a field's stored
  // bytes ("  0.816497") and its trimmed text ("0.816497") give the same cell.
  void set(std::size_t row, std::size_t column, std::string_view storedText);
  std::string_view text(std::size_t row, std::size_t column) const;
  // Room for the cells' text, when a bound of its total is known in advance
  // (the table's record bytes). Grown by doubling, a million cells' text would
  // take up to twice its size, and copy itself at every step; reserved at
  // once, it is one block of which only the pages written become resident.
  void reserveText(std::size_t bytes) { characters_.reserve(bytes); }
  // The value the text reads as (asterisks and blanks read as 0).
  double value(std::size_t row, std::size_t column) const { return values_[index(row, column)]; }
  // Every cell's value, row by row.
  std::span<const double> values() const { return values_; }

 private:
  std::size_t index(std::size_t row, std::size_t column) const {
    assert(row < size_ && column < size_);
    return row * size_ + column;
  }

  std::size_t size_;
  std::vector<std::uint32_t> start_;
  std::vector<std::uint8_t> length_;
  std::vector<double> values_;
  std::string characters_;
};

// The value a stored number's text reads as, by the table store's rule.
double storedValue(std::string_view text);

// A word's entry from its word-list fields (blank-padded or not), the user's
// spelling of it (empty: the display label stands for it) and its column sum.
NetworkWord networkWord(std::string_view wordField, std::string_view spelling,
                        std::string_view varnameField, const Number& columnSum);

// Each record of a word-by-word table (N records of N numeric fields) in
// turn, as `visit(row, record bytes)` with rows 0, 1, ..., read in large
// blocks. Records missing from a short table are not visited.
void forEachStoredRecord(Table& table,
                         const std::function<void(std::size_t row, const char* record)>& visit);

// A record's cell in `column` as its field stores it (blank-padded).
std::string_view storedCellText(const Table& table, const char* record, std::size_t column);

// The cells of a word-by-word table as their fields store them. Records
// missing from a short table read as 0.
StoredMatrix storedMatrixOf(Table& table);

}  // namespace coword
