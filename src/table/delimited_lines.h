// A table's records as lines of comma-delimited text, the form SPSS and
// spreadsheets read: one line per record, CR LF ended, its fields in table
// order separated by commas, each
//   - a character field between double quotes, without its trailing blanks
//     (quotes inside are left as they are);
//   - a number as stored, without its leading blanks;
//   - a blank number as 0 with the field's decimals ("0", "0.000");
//   - a value kept because it did not fit its field (the field holds
//     asterisks) as the value itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/field.h"
#include "table/overflowed_cells.h"

namespace coword {

class DelimitedLines {
 public:
  explicit DelimitedLines(const std::vector<Field>& fields);

  // Record `recordNumber` (from 1), its bytes at `record`, as its line.
  void lineOf(const char* record, std::uint32_t recordNumber, const OverflowedCells& kept,
              std::string& line) const;

 private:
  // Most cells of the sparse document tables hold 0: their stored text is
  // compared and their delimited text copied as a whole.
  struct Column {
    const Field* field;
    std::string storedZero;  // "      0"; empty for a character field or one 0 does not fit
    std::string zeroText;    // the stored zero without its leading blanks
    std::string blankText;   // "0", "0.000"
    std::size_t longest;     // the most bytes the cell becomes
  };

  [[gnu::always_inline]] inline char* put(const Column& column, const char* record, char* out) const;

  std::vector<Column> columns_;
  std::size_t longestLine_ = 0;
};

}  // namespace coword
