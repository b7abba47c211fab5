// A word that occurs in no document gives a column that adds up to zero, and
// the similarity procedure cannot go on: a cosine with it would divide by
// zero. The use shows its screen, then removes the files of the same use that
// an earlier run left (so that no picture or map of an older word list stands
// beside the new tables), and ends the run as a failure naming every such word
// in the user's spelling and the files it removed.
#pragma once

#include <string>
#include <vector>

#include "similarity/document_sums.h"
#include "stages/similarity_procedure.h"
#include "table/field.h"

namespace coword {

// The spellings of the words whose columns of the analysed table add up to
// zero, in word-list order.
std::vector<std::string> absentWordsOf(const std::vector<Field>& fields, const ColumnSums& sums,
                                       const WordList& words);

// Removes those of the use's network files (networkFiles) that exist;
// returns their names.
std::vector<std::string> removeEarlierNetworkFiles(const SimilarityParameters& use);

// Raises "Words in no document" naming the words and the files removed; it
// offers nothing but quitting, so the run ends with status 1.
[[noreturn]] void stopOnAbsentWords(const std::vector<std::string>& words,
                                    const std::vector<std::string>& removed);

}  // namespace coword
