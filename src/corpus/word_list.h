// The word list table "words.dbf": one record per distinct normalised word or
// phrase of the word file, in the order of the word file, with the variable
// name v1, v2, ... by which every word-indexed table names its fields.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// One word of the list as the later stages need it: the stored (normalised)
// word and its variable name without their padding, and the line of the word
// file that first became it, as the user spelt it (in UTF-8, word_file_lines.h).
struct ListedWord {
  std::string word;
  std::string variable;
  std::string spelling;
  // How a message names the word: as spelt, else (a word not read from a word
  // file) as stored.
  const std::string& named() const { return spelling.empty() ? word : spelling; }
  bool operator==(const ListedWord&) const = default;
};
using WordList = std::vector<ListedWord>;

// Whether the list takes a stored word (without its padding) at all: it
// leaves out words shorter than two characters and "EN", which the
// normalisation leaves of words that are only an ending.
bool isListedWord(std::string_view storedWord);

// Run start: the structure table "wftemp1.dbf" with the word list's two
// fields, and from it the empty "words.dbf" (WORD C 40, VARNAME C 10), which
// stays open in the current work area.
void setUpWordList();

// Imports, normalises, deduplicates (through the sorted index "word.ntx"),
// numbers and caps the word list. Shows the cap screen when more than 1024
// words remain. A word file that gives no word at all raises "Word file holds
// no words" naming it (SDF/1002; Retry reads it again, Default goes on with
// the empty list). Leaves "words.dbf" open in work area 1 and returns the
// words it holds, each with its spelling, so that no later step reads them
// back by the table's name.
//
// `leftOut` names stored words to pass over as if the file did not hold them
// (the file is then read a second time, so cut words are not reported again).
using LeftOutWords = std::set<std::string>;
WordList prepareWordList(const std::string& wordFileName, const LeftOutWords& leftOut = {});

inline constexpr int kMaximumWordCount = 1024;
inline constexpr int kCappedWordCount = 1023;

}  // namespace coword
