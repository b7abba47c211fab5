// The words as the user spelt them. The word list holds every word normalised
// (co-word analysis as COWORD ANALYSI); the picture and the GraphML files show
// the user's own spelling instead: for each stored word the first line of the
// word file that became it. Kept in memory from the word list's preparation to
// the end of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coword {

// Forgets the spellings of an earlier reading of the word file.
void forgetWordSpellings();
// Records the spelling of a line of the word file (without its trailing
// blanks), unless an earlier line became the same word.
void recordWordSpelling(std::string_view wordFileLine);

// The user's spelling of a stored word (blank-padded or not); empty text when
// the run did not read it from a word file.
std::string userSpelling(std::string_view storedWord);

}  // namespace coword
