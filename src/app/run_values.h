// The two values the start-up dialogue gives the preparation phases, and how
// they are derived from the answers as typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/number.h"

namespace coword {

struct RunValues {
  std::string wordFileName;
  Number documentCount;
};

// The file named by the first answer: "words" for an empty or blank answer;
// up to and including the last full stop of the file name (after the last
// "/"), then "txt"; else the answer and ".txt". Blanks and directory parts
// stay as typed.
std::string deriveWordFileName(std::string_view answer);

// The number the second answer begins with (sign, digits, one point); text
// without digits gives 0.
Number deriveDocumentCount(std::string_view answer);

// Documents are numbered 1, 2, ... while the number is not above the count:
// the last one, 0 when there is none.
std::int64_t lastDocument(const Number& documentCount);

}  // namespace coword
