// Column norms: per word column the sum of squares that the cosine divides by,
// the stop at a column that is zero in every document, and the zero-correlation
// range of the result screen.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/number.h"
#include "similarity/document_sums.h"

namespace coword {

struct ColumnNorms {
  // Sums of squares in column order, up to (not including) a zero column.
  std::vector<Number> squares;
  // The first column (from 0) whose sum of squares is 0; the steps stop there.
  std::optional<std::size_t> zeroColumn;
  Number upperBound;
  Number lowerBound;
};

ColumnNorms columnNorms(const ColumnSums& sums);

}  // namespace coword
