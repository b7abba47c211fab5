/*
 * Accumulates each document's cells into column sums and upper-triangle product sums for three
 * value kinds. The addValue and addProduct overloads let one addDocument serve them all; only the
 * 64-bit ones check for overflow, and the flag they set stays set for the rest of the pass.
 */
#include "similarity/pair_sums.h"

#include <cassert>
#include <type_traits>

namespace coword {
namespace {

void addProduct(std::int64_t& sum, std::int64_t a, std::int64_t b, bool& overflowed) {
  std::int64_t product = 0;
  overflowed |= __builtin_mul_overflow(a, b, &product);
  overflowed |= __builtin_add_overflow(sum, product, &sum);
}

void addProduct(double& sum, double a, double b, bool&) {
  sum += a * b;
}

void addProduct(Number& sum, const Number& a, const Number& b, bool&) {
  sum = sum + a * b;
}

void addValue(std::int64_t& sum, std::int64_t a, bool& overflowed) {
  overflowed |= __builtin_add_overflow(sum, a, &sum);
}

void addValue(double& sum, double a, bool&) {
  sum += a;
}

void addValue(Number& sum, const Number& a, bool&) {
  sum = sum + a;
}

}  // namespace

template <class Value>
PairSums<Value>::PairSums(std::size_t columns)
    : columns_(columns), sums_(columns, Value{}), cells_(columns * columns, Value{}) {
  if constexpr (std::is_same_v<Value, Number>) realRow_.assign(columns, 0);
}

template <class Value>
void PairSums<Value>::addDocument(std::span<const std::uint32_t> columns,
                                  std::span<const Value> values) {
  assert(columns.size() == values.size());
  const std::size_t count = columns.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t column = columns[i];
    assert(column < columns_ && (i == 0 || columns[i - 1] < column));
    const Value& value = values[i];
    addValue(sums_[column], value, overflowed_);
    Value* row = cells_.data() + column * columns_;
    // j starts at i so the square sum is included, and since columns ascend every product lands in
    // row `column` at a column not below it: cells {2: 3, 5: 4} add 9 to (2,2), 12 to (2,5) and 16
    // to (5,5).
    for (std::size_t j = i; j < count; ++j)
      addProduct(row[columns[j]], value, values[j], overflowed_);
  }
  if constexpr (std::is_same_v<Value, Number>) {
    // A real cell times a column's integer 0 is a real 0: it leaves the sum's
    // value alone but makes it a real, as it does for every later term.
    const Number realZero = Number::real(0.0, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t column = columns[i];
      // Only a column's first real cell triggers the pass below; realRow_ limits it to once per
      // column for the whole run.
      if (values[i].isInteger() || realRow_[column]) continue;
      realRow_[column] = 1;
      for (std::size_t other = 0; other < columns_; ++other) {
        // Pairs are stored with the smaller column as row, so this picks (other, column) or
        // (column, other), the column's own square sum included.
        Number& sum =
            other < column ? cells_[other * columns_ + column] : cells_[column * columns_ + other];
        sum = sum + realZero;
      }
    }
  }
}

// The member definitions live in this file, so these three value kinds are the only ones PairSums
// can be used with.
template class PairSums<std::int64_t>;
template class PairSums<double>;
template class PairSums<Number>;

}  // namespace coword
