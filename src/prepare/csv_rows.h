// The rows of a delimited text file as RFC 4180 writes them: cells apart by
// a delimiter, a cell in double quotes may hold delimiters, line ends and
// doubled quotes. Our own small reader: the format is tiny and exactly
// described, and Debian has no permissively licensed, well-kept C++ library
// for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// Named apart from base/csv_rows.h's CsvRows: two classes of one name in one
// program would break the one-definition rule.
class DelimitedRowReader {
 public:
  DelimitedRowReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // The cells of the next row (quotes undone, CR LF inside a cell kept as
  // it is), or false at the end of the text.
  bool next(std::vector<std::string>& cells);

  // The 1-based line the row that `next` gave starts on.
  std::int64_t rowLine() const { return rowLine_; }
  // Whether that row ended inside a quoted cell: the file ended first.
  bool quoteLeftOpen() const { return quoteLeftOpen_; }

 private:
  void readQuotedCell(std::string& cell);
  void readPlainCell(std::string& cell);

  std::string_view text_;
  char delimiter_;
  std::size_t at_ = 0;
  std::int64_t line_ = 1;
  std::int64_t rowLine_ = 0;
  bool quoteLeftOpen_ = false;
};

}  // namespace coword
