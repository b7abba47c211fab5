// Users name their files TEXT1.TXT or Words.txt while the program asks for
// text1.txt and words.txt; on a file system that tells case apart such files
// would silently be missing. Input files are therefore looked up by their
// exact name first and then by a name that differs in ASCII case only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// `name` when that file exists; otherwise the first name in byte order, in
// the same directory, that equals it ignoring ASCII case; otherwise `name`.
std::string existingFileName(const std::string& name);

// The same lookup for many names: each directory is listed once, on the
// first name that is not there as written, so that looking up thousands of
// documents does not list the directory thousands of times, nor ask the file
// system for each of them. Once a directory is listed, its names are looked up
// in the listing alone: a name it lacks is kept as written, so a file that
// appears later is found under its exact name only.
class InputFileNames {
 public:
  std::string existing(const std::string& name);

 private:
  // A directory's entries ordered by their lower-case form, and within one
  // form in byte order: the names end to end, each ended by a NUL, and where
  // each starts. A corpus of 100,000 documents takes about 1.5 MB so, where a
  // map of strings took ten.
  struct Listing {
    std::string names;
    std::vector<std::uint32_t> starts;
  };
  static Listing listingOf(const std::string& directory);
  // `base` if the listing holds it, else the first entry that equals it
  // ignoring ASCII case, else nothing.
  static std::optional<std::string_view> listedName(const Listing& listing, std::string_view base);
  std::map<std::string, Listing> listings_;
};

}  // namespace coword
