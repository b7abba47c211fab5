// One document's row of an analysed table, as the files that lead back to the
// documents read it: the words it holds and their values (counts in the count
// use, observed/expected ratios in the ratio use).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace coword {

struct DocumentValues {
  std::int64_t document = 0;  // k of text<k>.txt
  std::int64_t record = 0;    // its record in matrix.dbf once the empty documents are gone; 0: none
  // (word index in word-list order, value), the words of nonzero value only.
  std::vector<std::pair<std::size_t, double>> words;
};

}  // namespace coword
