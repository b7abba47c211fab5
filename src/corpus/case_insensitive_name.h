// Users name their files TEXT1.TXT or Words.txt while the program asks for
// text1.txt and words.txt; on a file system that tells case apart such files
// would silently be missing. Input files are therefore looked up by their
// exact name first and then by a name that differs in ASCII case only.
#pragma once

#include <map>
#include <string>

namespace coword {

// `name` when that file exists; otherwise the first name in byte order, in
// the same directory, that equals it ignoring ASCII case; otherwise `name`.
std::string existingFileName(const std::string& name);

// The same lookup for many names: each directory is listed once, on the
// first name that is not there as written, so that looking up thousands of
// documents does not list the directory thousands of times. Files that
// appear later are found only under their exact names.
class InputFileNames {
 public:
  std::string existing(const std::string& name);

 private:
  // Per directory: the lower-case form of each entry's name, and the first
  // entry in byte order that has it.
  std::map<std::string, std::map<std::string, std::string>> listings_;
};

}  // namespace coword
