#include "similarity/column_norms.h"

#include "similarity/zero_correlation.h"

namespace coword {

// Stops at the first column whose sum of squares is zero and then returns only the squares before
// it, without bounds. Otherwise each column's sum divided by the root of its squares feeds the
// zero-correlation range.
ColumnNorms columnNorms(const ColumnSums& sums) {
  ColumnNorms norms;
  ZeroCorrelationRange range;
  const Number zero = Number::integer(0);
  for (std::size_t c = 0; c < sums.columns(); ++c) {
    const Number squares = sums.squareSum(c);
    if (squares == zero) {
      norms.zeroColumn = c;
      return norms;
    }
    range.admit((sums.columnSum(c) / squareRoot(squares)).toDouble());
    norms.squares.push_back(squares);
  }
  norms.upperBound = range.upperBound(sums.documents());
  norms.lowerBound = range.lowerBound(sums.documents());
  return norms;
}

}  // namespace coword
