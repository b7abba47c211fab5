// A line of the word file longer than the 40 characters of the word list's
// field is cut there, and a cut phrase can never match a document's line. The
// dialogue says nothing of it; the warning of the run services names the line
// and what it becomes.
#pragma once

#include <string_view>

namespace coword {

// Warns of a line of the word file (as written, without its trailing blanks)
// when its prepared form (line_preparation.h), without leading blanks, is
// longer than the field: "warning: the word "<line>" is longer than 40
// characters; it is cut and becomes "<stored word>"".
void reportCutWord(std::string_view wordFileLine, std::string_view preparedLine);

}  // namespace coword
