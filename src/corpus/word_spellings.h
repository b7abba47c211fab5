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

// Records the spellings of the word file's lines (replacing earlier ones).
void recordWordSpellings(const std::vector<std::string>& wordFileLines);

// The user's spelling of a stored word (blank-padded or not); empty text when
// the run did not read it from a word file.
std::string userSpelling(std::string_view storedWord);

}  // namespace coword
