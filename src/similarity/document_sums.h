// Reads the document records of an analysed table once and gathers every sum
// the similarity steps need (column sums, sums of squares, sums of products).
//
// Cells are read as the value model reads a numeric field. The pass keeps only
// the current record and its nonzero cells, so memory stays at the N x N sums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "base/number.h"
#include "similarity/pair_sums.h"
#include "table/field.h"
#include "table/overflowed_cells.h"

namespace coword {

// The records of a table, front to back; can start again from the front.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual void rewind() = 0;
  // The next record's bytes, or false after the last record.
  virtual bool next(std::string_view& record) = 0;
};

// What the similarity steps read of the document records: per column the sum
// and the sum of squares, per pair of columns the sum of products.
class ColumnSums {
 public:
  virtual ~ColumnSums() = default;
  virtual std::size_t columns() const = 0;
  virtual std::int64_t documents() const = 0;
  virtual Number columnSum(std::size_t c) const = 0;
  virtual Number squareSum(std::size_t c) const = 0;
  virtual Number crossSum(std::size_t r, std::size_t c) const = 0;
};

class DocumentSums : public ColumnSums {
 public:
  // Reads every record of the source. Calls console().poll() as it goes.
  // `kept`: values too wide for their fields, by record (the source's first
  // record is 1), read in place of the asterisks.
  static DocumentSums gather(const std::vector<Field>& fields, RecordSource& records,
                             const OverflowedCells& kept = {});

  std::size_t columns() const override { return columns_; }
  std::int64_t documents() const override { return documents_; }
  Number columnSum(std::size_t c) const override;
  Number squareSum(std::size_t c) const override;
  Number crossSum(std::size_t r, std::size_t c) const override;

 private:
  std::size_t columns_ = 0;
  std::int64_t documents_ = 0;
  std::variant<PairSums<std::int64_t>, PairSums<double>, PairSums<Number>> sums_{
      PairSums<std::int64_t>(0)};
};

// The value a numeric field's text reads as (fieldToNumber), quicker for the
// plain texts the store writes. Exposed for tests.
Number readNumericCell(std::string_view text, int width, int decimals);

}  // namespace coword
