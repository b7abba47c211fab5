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
    return a < b;
  });
  Listing listing;
  std::string_view previous;
  for (const std::string& entry : entries) {
    if (!listing.starts.empty() && sameLowerCase(previous, entry)) continue;
    assert(listing.names.size() <= std::numeric_limits<std::uint32_t>::max());
    listing.starts.push_back(static_cast<std::uint32_t>(listing.names.size()));
    listing.names.append(entry).push_back('\0');
    previous = entry;
  }
  return listing;
}

std::string existingFileName(const std::string& name) {
  InputFileNames names;
  return names.existing(name);
}

std::string InputFileNames::existing(const std::string& name) {
  if (name.empty() || disk().exists(name)) return name;
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  auto listing = listings_.find(directory);
  if (listing == listings_.end())
    listing = listings_.emplace(directory, listingOf(directory)).first;
  const Listing& found = listing->second;
  const auto nameAt = [&found](std::uint32_t start) { return std::string_view(found.names.data() + start); };
  const auto match = std::lower_bound(
      found.starts.begin(), found.starts.end(), base,
      [&](std::uint32_t start, const std::string& wanted) { return lowerCaseBefore(nameAt(start), wanted); });
  if (match == found.starts.end() || !sameLowerCase(nameAt(*match), base)) return name;
  return directory + std::string(nameAt(*match));
}

}  // namespace coword
