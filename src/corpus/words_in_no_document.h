// The words of the list that occur in no document, as the counting found
// them. A run asked to leave such words out finds them here once the counting
// is done, and prepares the list and the matrix again without them.
#pragma once

#include <vector>

#include "corpus/word_list.h"

namespace coword {

// The words whose field of the occurrence matrix (the list's order) no
// document holds a count in; a word past what the counting marked is taken
// as occurring.
WordList wordsInNoDocument(const WordList& words, const std::vector<bool>& wordOccurs);

}  // namespace coword
