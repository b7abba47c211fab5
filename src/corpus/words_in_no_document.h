// The words of the list that occur in no document: their columns of the
// occurrence matrix hold nothing but zeros. A run asked to leave such words
// out finds them here once the counting is done, and prepares the list and
// the matrix again without them.
#pragma once

#include "corpus/word_list.h"

namespace coword {

// Read from "matrix.dbf" as the counting left it, whose fields are the words
// in list order: a cell too wide for its field (asterisks) holds a count, so
// only a stored 0 is none. Nothing when the matrix cannot be read.
WordList wordsInNoDocument(const WordList& words);

}  // namespace coword
