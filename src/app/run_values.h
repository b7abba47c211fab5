// The two values the start-up dialogue (or the command line) gives the
// preparation phases, and how the word file's name is derived from the answer
// as typed. The number of documents is a whole number of at least 1 by then
// (answer_checks.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>


namespace coword {

struct RunValues {
  std::string wordFileName;
  std::int64_t documentCount = 0;  // documents 1 to documentCount
};

// The file named by the first answer: "words" for an empty or blank answer;
// up to and including the last full stop of the file name (after the last
// "/"), then "txt"; else the answer and ".txt". Blanks and directory parts
// stay as typed.
std::string deriveWordFileName(std::string_view answer);

}  // namespace coword
