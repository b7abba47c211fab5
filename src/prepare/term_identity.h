// What a suggested term is to the analysis: the stored word that its line of
// the word file becomes. Two spellings with the same stored word are one term.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// The stored word of a word file line holding just this spelling.
std::string analysisWordOf(std::string_view spelling);

// Whether the WORD field would cut the spelling's line: its prepared form,
// without leading blanks, is longer than the field. A cut phrase never
// matches a document.
bool isCutByWordField(std::string_view spelling);

}  // namespace coword
