// Users name their files TEXT1.TXT or Words.txt while the program asks for
// text1.txt and words.txt; on a file system that tells case apart such files
// would silently be missing. Input files are therefore looked up by their
// exact name first and then by a name that differs in ASCII case only.
#pragma once

#include <string>

namespace coword {

// `name` when that file exists; otherwise the first name in byte order, in
// the same directory, that equals it ignoring ASCII case; otherwise `name`.
std::string existingFileName(const std::string& name);

}  // namespace coword
