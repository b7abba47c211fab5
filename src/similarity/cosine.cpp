/*
 * Turns co-occurrence rows into cosine rows from the stored norms, accumulating the totals for the
 * two means across calls to row.
 */
#include "similarity/cosine.h"

#include <cassert>
#include <utility>

namespace coword {

CosineMatrix::CosineMatrix(std::vector<Number> norms) : norms_(std::move(norms)) {}

void CosineMatrix::row(std::size_t r, const std::vector<Number>& cooccurrences,
                       std::vector<Number>& cosines) {
  const std::size_t n = norms_.size();
  assert(cooccurrences.size() == n);
  cosines.resize(n);
  const Number zero = Number::integer(0);
  const Number& normR = norms_[r];
  for (std::size_t c = 0; c < n; ++c) {
    const Number& normC = norms_[c];
    Number value = zero;
    // A column with a non-positive norm gets cosine 0 instead of a division by zero.
    if (normR > zero && normC > zero) value = cooccurrences[c] / squareRoot(normR * normC);
    total_ = total_ + value;
    if (value > zero) {
      positiveTotal_ = positiveTotal_ + value;
      ++positiveCount_;
    }
    // The diagonal's computed value is already in the totals when its stored cell is set to 0.
    cosines[c] = r == c ? zero : value;
  }
}

Number CosineMatrix::meanCosine() const {
  const Number n = Number::integer(static_cast<std::int64_t>(norms_.size()));
  // Divides by N x (N - 1), the number of cells off the diagonal.
  return total_ / (n * (n - Number::integer(1)));
}

Number CosineMatrix::meanPositiveCosine() const {
  return positiveTotal_ / Number::integer(positiveCount_);
}

}  // namespace coword
