// The occurrence matrix "matrix.dbf": one record per document, in document
// order, and one numeric field (width 7) per word, in word list order, named
// by the word's variable name and holding how often the word occurs in the
// document's lines.
#pragma once

#include <cstdint>
#include <vector>

#include "corpus/document_files.h"
#include "table/overflowed_cells.h"

namespace coword {

// The empty matrix with one field per word of "words.dbf", created from the
// structure table "temp.dbf"; closes every table afterwards.
void createOccurrenceMatrix();

// What the counting hands on besides the matrix it fills.
struct CountedMatrix {
  // The counts too wide for their fields (above 9,999,999), which show
  // asterisks.
  OverflowedCells overflows;
  // By field of the matrix: whether any document holds the word.
  std::vector<bool> wordOccurs;
  // The documents that hold any word, ascending: the CHISQ stage removes the
  // others from the matrix, so these number its records then.
  std::vector<std::int64_t> documentsWithWords;
};

// Appends one record per document 1 .. lastDocument, counting every word in
// one pass over each line of the document's line table; a document with long
// lines is counted over its lines whole, as if the line table had no width,
// from its converted copy. The matrix, the word list and the last line table
// stay open (areas 3, 2 and 1).
CountedMatrix countOccurrencesForAll(std::int64_t lastDocument,
                                     const DocumentsWithLongLines& longLines);

}  // namespace coword
