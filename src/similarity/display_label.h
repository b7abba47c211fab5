// How a word is shown in the network files: capitalised when it begins with a
// letter (NETWORK ANALYSIS as Network analysis), as stored otherwise.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// From the word list's WORD field (blank-padded): when the first character's
// code lies in 65..127, that character in upper case and the rest without its
// trailing blanks in lower case; otherwise the word without trailing blanks.
std::string displayLabel(std::string_view word);

// The label as a DL label line: between double quotes when it holds a blank,
// since DL readers split unquoted labels at blanks.
std::string dlLabel(std::string_view label);

}  // namespace coword
