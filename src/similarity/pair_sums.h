// The sums the similarity steps need, gathered in one pass over the documents:
// per column the sum and the sum of squares, per pair of columns the sum of
// products.
//
// A document adds only its nonzero cells. Every sum still receives its terms in
// document order, one term per document that has a nonzero product, and adding
// an exact zero never changes a sum, so each sum is bit for bit the one a loop
// over every document and every pair would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/number.h"

namespace coword {

// One kind of cell value for the whole pass: exact 64-bit integers (counts),
// doubles (ratios), or Numbers with the value model's own mixing of kinds.
template <class Value>
class PairSums {
 public:
  explicit PairSums(std::size_t columns);

  // One document's cells that take part, columns ascending: the nonzero ones,
  // and for Number also every real cell (a real zero still turns an integer
  // sum into a real one).
  void addDocument(std::span<const std::uint32_t> columns, std::span<const Value> values);

  std::size_t columns() const { return columns_; }
  Value columnSum(std::size_t c) const { return sums_[c]; }
  Value squareSum(std::size_t c) const { return cells_[c * columns_ + c]; }
  // The sum of products of two columns; symmetric.
  Value crossSum(std::size_t r, std::size_t c) const {
    return r <= c ? cells_[r * columns_ + c] : cells_[c * columns_ + r];
  }
  // Integer sums only: a sum or product left the 64 bits, so the integers
  // must be summed again as Numbers.
  bool overflowed() const { return overflowed_; }

 private:
  std::size_t columns_;
  std::vector<Value> sums_;
  std::vector<Value> cells_;            // row r holds the pairs (r, c >= r)
  std::vector<unsigned char> realRow_;  // Number only: column already summed as real
  bool overflowed_ = false;
};

extern template class PairSums<std::int64_t>;
extern template class PairSums<double>;
extern template class PairSums<Number>;

}  // namespace coword
