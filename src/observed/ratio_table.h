// Records of the ratio table: each cell the document's count divided by the
// expected value as the expected-value table stores it (rounded), stored with
// 3 decimals.
//
// A document's expected values depend on its row total alone, so the rows of
// expected values repeat; a row seen before (same bytes) is read from what
// was made of it then instead of parsing its cells again.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "table/overflowed_cells.h"

namespace coword {

class RatioTable {
 public:
  // words: the number of word fields; countWidth: the width of the count fields.
  RatioTable(int words, int countWidth);

  // Deletion mark and one 11-character cell per word.
  std::size_t recordLength() const;

  // A cell that did not fit: its word (from 0) and the ratio.
  struct Overflow {
    int word;
    double value;
  };

  // Writes the ratio record of a document from its count fields (words ×
  // countWidth characters) and its expected-value record's fields (words × 12
  // characters, then the 8 characters of the row total); a count or expected
  // value too wide for its field is read as kept for the record. Returns the
  // cells that did not fit, in field order.
  const std::vector<Overflow>& format(const char* countFields, const char* expectedFields,
                                      char* out, std::uint32_t record,
                                      const OverflowedCells& keptCounts,
                                      const OverflowedCells& keptExpected);

 private:
  struct ExpectedRow {
    std::string bytes;            // the expected record's cells and row total
    std::vector<double> value;    // each cell as it reads back
  };
  const ExpectedRow& expectedRow(const char* expectedFields);

  int words_;
  int countWidth_;
  std::string zeroCountCells_;  // every cell of a document without counts, all divisors nonzero
  std::string zeroCount_;       // a count field holding 0
  std::unordered_map<std::string, ExpectedRow> rowsByTotal_;  // by the row total's text
  std::vector<Overflow> overflows_;
};

}  // namespace coword
