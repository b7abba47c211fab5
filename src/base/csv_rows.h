// Rows of cells from comma-separated text as RFC 4180 writes it: cells
// separated by commas, rows by LF or CR LF; a cell in double quotes may hold
// commas, line ends and quotes (doubled). A UTF-8 byte order mark before the
// first cell is no part of it. The text after the last line end makes a row
// only when it holds something.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

using CsvRow = std::vector<std::string>;

struct CsvRows {
  std::vector<CsvRow> rows;
  // What makes the text not RFC 4180, with the line it starts on ("line 7: a
  // quoted cell is never closed"); none when the text is well formed. The
  // rows read up to that point are kept.
  std::optional<std::string> fault;
};

CsvRows csvRows(std::string_view text);

// A cell that a writer guarded against spreadsheets' formulas with a leading
// "'" (the cell began with "=", "+", "-", "@", a tab or a CR) without that
// "'"; any other cell as it is.
std::string withoutFormulaGuard(std::string_view cell);

}  // namespace coword
