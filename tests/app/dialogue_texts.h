// Texts of the dialogue's screens that the whole-program tests wait for.
#pragma once

#include <string>

namespace coword::testing_support {

inline const std::string kKeyWaitPrompt = "Press any key to continue...";
inline const std::string kWordQuestion =
    "     Name of file with words (default is words.txt)  ?";
inline const std::string kDocumentQuestion =
    "     How many files with texts                       ?";

}  // namespace coword::testing_support
