/*
 * Builds the keys that tell one work from another and remembers them. doiKey reduces a DOI to its
 * bare lower-case form, and titleKey reduces a title to its letters and digits plus the year.
 * seenBefore looks a record up by one key and then stores both of its keys in two sets.
 */
#include "prepare/duplicate_records.h"

#include <array>
#include <cctype>

namespace coword {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// What may stand before the DOI itself, longest first.
constexpr std::array<std::string_view, 7> kResolverPrefixes = {
    "https://dx.doi.org/", "http://dx.doi.org/", "https://doi.org/", "http://doi.org/",
    "dx.doi.org/",         "doi.org/",           "doi:",
};

}  // namespace

std::string doiKey(std::string_view doi) {
  std::string key = lowerCase(trimmed(doi));
  // Only one prefix is removed, and the key is trimmed again afterwards, so "DOI: 10.1/X" becomes
  // "10.1/x".
  for (std::string_view prefix : kResolverPrefixes) {
    if (key.starts_with(prefix)) {
      key.erase(0, prefix.size());
      break;
    }
  }
  return std::string(trimmed(key));
}

std::string titleKey(std::string_view title, std::string_view year) {
  std::string key;
  bool gap = false;
  for (char c : title) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Bytes from 128 are letters of other scripts (UTF-8): kept as they are.
    if (std::isalnum(byte) || byte >= 128) {
      if (gap && !key.empty()) key.push_back(' ');
      key.push_back(static_cast<char>(std::tolower(byte)));
      gap = false;
    } else if (isBlank(c)) {
      gap = true;
    }
  }
  // A title with no letter or digit gives no key, so such titles never match each other.
  if (key.empty()) return key;
  key += '|';
  key += trimmed(year);
  return key;
}

bool DuplicateRecords::seenBefore(const ExportRecord& record) {
  const std::string doi = doiKey(record.doi);
  const std::string title = titleKey(record.title, record.year);
  // The DOI decides whenever the record has one; such a record is never matched by its title, even
  // against an earlier record without a DOI.
  const bool seen = doi.empty() ? (!title.empty() && titles_.contains(title)) : dois_.contains(doi);
  if (seen) return true;
  // Both keys of a new work are kept, so a later record without a DOI can still match it by title.
  if (!doi.empty()) dois_.insert(doi);
  if (!title.empty()) titles_.insert(title);
  return false;
}

}  // namespace coword
