/*
 * Finds input files whose names differ only in ASCII case. A directory is listed once and sorted
 * by lower-case form, with byte order breaking ties. Each name ends in a NUL and is placed in one
 * string, and a vector holds the offset where each name starts. A binary search on the lower-case
 * form finds the run of names that match, and that run is then scanned for the exact name.
 * Listings are kept per directory in listings_, so each InputFileNames object asks the disk about
 * a directory only once after it has been listed.
 */
#include "corpus/case_insensitive_name.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string_view>

#include "base/disk.h"

namespace coword {
namespace {

unsigned char asciiLower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Orders names by their lower-case form, bytes taken as unsigned.
bool lowerCaseBefore(std::string_view a, std::string_view b) {
  // When one name is a prefix of the other, the shorter name comes first. This is the same
  // ordering that lower_bound relies on below.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return asciiLower(x) < asciiLower(y); });
}

bool sameLowerCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace

InputFileNames::Listing InputFileNames::listingOf(const std::string& directory) {
  std::vector<std::string> entries =
      disk().listDirectory(directory.empty() ? "." : directory, [](std::string_view) { return true; });
  // By lower-case form, and within one form in byte order, so that the first
  // of each form is the one a lookup finds.
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    if (lowerCaseBefore(a, b)) return true;
    if (lowerCaseBefore(b, a)) return false;
    // Byte order decides between names of the same form. So TEXT1.TXT comes before Text1.txt,
    // which comes before text1.txt, because 'E' (0x45) sorts below 'e' (0x65).
    return a < b;
  });
  Listing listing;
  for (const std::string& entry : entries) {
    // The starts are 32-bit offsets, so the names together must fit below 4 GiB.
    assert(listing.names.size() <= std::numeric_limits<std::uint32_t>::max());
    listing.starts.push_back(static_cast<std::uint32_t>(listing.names.size()));
    // The NUL ends each name, which lets nameAt build a string_view from the start offset alone.
    listing.names.append(entry).push_back('\0');
  }
  return listing;
}

std::optional<std::string_view> InputFileNames::listedName(const Listing& listing,
                                                           std::string_view base) {
  const auto nameAt = [&listing](std::uint32_t start) {
    return std::string_view(listing.names.data() + start);
  };
  // This finds the first entry whose lower-case form is not below base's. That entry is the first
  // name of base's form, if the listing holds any.
  auto entry = std::lower_bound(
      listing.starts.begin(), listing.starts.end(), base,
      [&](std::uint32_t start, std::string_view wanted) { return lowerCaseBefore(nameAt(start), wanted); });
  if (entry == listing.starts.end() || !sameLowerCase(nameAt(*entry), base)) return std::nullopt;
  const std::string_view firstOfItsForm = nameAt(*entry);
  // All names of one form sit next to each other. With TEXT1.TXT, Text1.txt and text1.txt listed,
  // looking up text1.txt returns it as written, while looking up Text1.TXT finds no exact match
  // and returns TEXT1.TXT.
  for (; entry != listing.starts.end() && sameLowerCase(nameAt(*entry), base); ++entry) {
    if (nameAt(*entry) == base) return base;
  }
  return firstOfItsForm;
}

// A new lookup object is made for each call, so no listing is kept from one call to the next.
std::string existingFileName(const std::string& name) {
  InputFileNames names;
  return names.existing(name);
}

std::string InputFileNames::existing(const std::string& name) {
  if (name.empty()) return name;
  const std::size_t slash = name.rfind('/');
  // The directory keeps its trailing slash, so that directory + name rebuilds the path. An empty
  // directory means the current one, which listingOf lists as ".".
  const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string_view base =
      slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
  auto listing = listings_.find(directory);
  if (listing == listings_.end()) {
    // The exists check is made only while the directory is still unlisted. After that, the listing
    // alone answers.
    if (disk().exists(name)) return name;
    listing = listings_.emplace(directory, listingOf(directory)).first;
  }
  const std::optional<std::string_view> listed = listedName(listing->second, base);
  return listed ? directory + std::string(*listed) : name;
}

}  // namespace coword
