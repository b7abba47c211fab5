// The words of a document line as the candidate terms see them: split where
// the analysis's line preparation puts a blank, with the punctuation around
// each word taken off and turned into where a run of words ends.
#pragma once

#include <string_view>
#include <vector>

namespace coword {

struct LineWord {
  // Without opening and closing punctuation: "(co-word" and "networks," give
  // "co-word" and "networks". Empty for a word that was only punctuation.
  std::string_view spelling;
  bool breakBefore = false;  // an opening bracket or quote, or a stand-alone dash, before it
  bool breakAfter = false;   // , . ; : ! ? a closing bracket or quote after it
};

// The line's words into `words` (cleared first).
void splitLineWords(std::string_view line, std::vector<LineWord>& words);

}  // namespace coword
