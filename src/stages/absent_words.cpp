/*
 * Finds the words whose columns add up to zero, removes the files an earlier run of the same use
 * left, and ends the run with a failure that names both. absentWordsOf and
 * removeEarlierNetworkFiles must be called before stopOnAbsentWords, since it never returns.
 */
#include "stages/absent_words.h"

#include "base/comma_list.h"
#include "base/disk.h"
#include "base/failure.h"

namespace coword {
namespace {

// The word whose variable names the field, as the user spelt it.
std::string spellingOfField(const std::string& fieldName, const WordList& words) {
  for (const ListedWord& listed : words) {
    if (sameFieldName(listed.variable, fieldName)) return listed.named();
  }
  // When no listed word's variable matches the field, the field name itself stands for the word.
  return fieldName;
}

}  // namespace

std::vector<std::string> absentWordsOf(const std::vector<Field>& fields, const ColumnSums& sums,
                                       const WordList& words) {
  std::vector<std::string> absent;
  const Number zero = Number::integer(0);
  // Bounded by both counts, so neither a longer sums table nor a longer field list is read past
  // its end.
  for (std::size_t c = 0; c < sums.columns() && c < fields.size(); ++c) {
    // A sum of squares is zero only when every cell of the column is zero.
    if (sums.squareSum(c) == zero) absent.push_back(spellingOfField(fields[c].name, words));
  }
  return absent;
}

std::vector<std::string> removeEarlierNetworkFiles(const SimilarityParameters& use) {
  std::vector<std::string> removed;
  for (const std::string* name : {&use.dlFile, &use.pajekFile, &use.cooccurrenceGraph,
                                  &use.cosineGraph, &use.picture, &use.map, &use.themesTable,
                                  &use.themesDiagram, &use.documentThemesTable}) {
    // A file counts as removed only when the removal returns 0; files that do not exist are passed
    // over.
    if (disk().exists(*name) && disk().remove(*name) == 0) removed.push_back(*name);
  }
  return removed;
}

void stopOnAbsentWords(const std::vector<std::string>& words,
                       const std::vector<std::string>& removed) {
  Failure failure = makeFailure(kAbsentWords, "COWORD", 1);
  failure.fileName = commaList(words) + " (no analysis is possible with them; leave them out of "
                                     "the word file";
  // Both branches close the parenthesis opened after the word list.
  failure.fileName += removed.empty() ? ")"
                                      : "; the files an earlier run left of this analysis were "
                                        "removed: " + commaList(removed) + ")";
  raiseFailureOrStop(failure);
  // The throw ends the function even when raising the failure returns.
  throw RunStopped(1, "words in no document");
}

}  // namespace coword
