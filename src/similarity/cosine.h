// The cosine of two word columns, k(r, c) / sqrt(q(r) x q(c)), computed from the
// co-occurrence cells and norms as they were stored, and the two means the
// result screen shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/number.h"

namespace coword {

class CosineMatrix {
 public:
  // norms: q(c) per column as read back from the norms record.
  explicit CosineMatrix(std::vector<Number> norms);

  // The cosines of row r from that row's co-occurrence cells, diagonal 0. The
  // totals take every computed value before it is rounded for storage; rows
  // must come in order 0, 1, ..., N - 1.
  void row(std::size_t r, const std::vector<Number>& cooccurrences, std::vector<Number>& cosines);

  // total / (N x (N - 1)) and positive total / positive count; a zero divisor
  // yields 0.
  Number meanCosine() const;
  Number meanPositiveCosine() const;

 private:
  std::vector<Number> norms_;
  Number total_;
  Number positiveTotal_;
  std::int64_t positiveCount_ = 0;
};

}  // namespace coword
