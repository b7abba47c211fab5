// The similarity steps written the plain way: one pass over every record per
// column and per ordered pair, every value read as the value model reads a
// field, every sum formed with the value model's arithmetic. The quick
// evaluation must agree with these bit for bit.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/number.h"
#include "memory_records.h"

namespace coword::testing {

inline Number cellValue(const MemoryTable& table, std::size_t record, std::size_t column) {
  const Field& f = table.fields()[column];
  return fieldToNumber(table.cell(record, column), f.width, f.decimals);
}

// Sum of field c over the document records and the blank norms record.
inline Number referenceColumnSum(const MemoryTable& table, std::size_t c) {
  Number sum = Number::integer(0);
  for (std::size_t d = 0; d < table.recordCount(); ++d) sum = sum + cellValue(table, d, c);
  const Field& f = table.fields()[c];
  return sum +
         fieldToNumber(std::string(static_cast<std::size_t>(f.width), ' '), f.width, f.decimals);
}

inline Number referenceSquareSum(const MemoryTable& table, std::size_t c) {
  Number sum = Number::integer(0);
  for (std::size_t d = 0; d < table.recordCount(); ++d) {
    const Number x = cellValue(table, d, c);
    sum = sum + x * x;
  }
  const Field& f = table.fields()[c];
  const Number blank =
      fieldToNumber(std::string(static_cast<std::size_t>(f.width), ' '), f.width, f.decimals);
  return sum + blank * blank;
}

// Sum over the document records only (the norms record never takes part).
inline Number referenceCrossSum(const MemoryTable& table, std::size_t r, std::size_t c) {
  Number sum = Number::integer(0);
  for (std::size_t d = 0; d < table.recordCount(); ++d) {
    sum = sum + cellValue(table, d, r) * cellValue(table, d, c);
  }
  return sum;
}

// Same kind and the same bits of value.
inline bool identical(const Number& a, const Number& b) {
  if (a.isInteger() != b.isInteger()) return false;
  if (a.isInteger()) return a.integerValue() == b.integerValue();
  return std::bit_cast<std::uint64_t>(a.realValue()) == std::bit_cast<std::uint64_t>(b.realValue());
}

inline std::string describe(const Number& n) {
  return (n.isInteger() ? "integer " + std::to_string(n.integerValue())
                        : "real " + std::to_string(n.realValue()));
}

}  // namespace coword::testing
