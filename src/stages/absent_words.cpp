#include "stages/absent_words.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/disk.h"
#include "base/failure.h"

namespace coword {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The word whose variable names the field, as the user spelt it.
std::string spellingOfField(const std::string& fieldName, const WordList& words) {
  for (const ListedWord& listed : words) {
    if (!sameIgnoringCase(listed.variable, fieldName)) continue;
    return listed.spelling.empty() ? listed.word : listed.spelling;
  }
  return fieldName;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::vector<std::string> absentWordsOf(const std::vector<Field>& fields, const ColumnSums& sums,
                                       const WordList& words) {
  std::vector<std::string> absent;
  const Number zero = Number::integer(0);
  for (std::size_t c = 0; c < sums.columns() && c < fields.size(); ++c) {
    if (sums.squareSum(c) == zero) absent.push_back(spellingOfField(fields[c].name, words));
  }
  return absent;
}

std::vector<std::string> removeEarlierNetworkFiles(const SimilarityParameters& use) {
  std::vector<std::string> removed;
  for (const std::string* name : {&use.dlFile, &use.pajekFile, &use.cooccurrenceGraph,
                                  &use.cosineGraph, &use.picture, &use.map, &use.themesTable,
                                  &use.themesDiagram}) {
    if (disk().exists(*name) && disk().remove(*name) == 0) removed.push_back(*name);
  }
  return removed;
}

void stopOnAbsentWords(const std::vector<std::string>& words,
                       const std::vector<std::string>& removed) {
  Failure failure = makeFailure(kAbsentWords, "COWORD", 1);
  failure.fileName = joined(words) + " (no analysis is possible with them; leave them out of "
                                     "the word file";
  failure.fileName += removed.empty() ? ")"
                                      : "; the files an earlier run left of this analysis were "
                                        "removed: " + joined(removed) + ")";
  raiseFailureOrStop(failure);
  throw RunStopped(1, "words in no document");
}

}  // namespace coword
