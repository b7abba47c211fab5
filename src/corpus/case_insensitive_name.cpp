#include "corpus/case_insensitive_name.h"

#include "base/disk.h"

namespace coword {
namespace {

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::map<std::string, std::string> listingOf(const std::string& directory) {
  std::map<std::string, std::string> firstByLowerCase;
  for (std::string& entry : disk().listDirectory(directory.empty() ? "." : directory)) {
    std::string key = asciiLower(entry);
    auto [it, added] = firstByLowerCase.emplace(std::move(key), entry);
    if (!added && entry < it->second) it->second = std::move(entry);  // byte order
  }
  return firstByLowerCase;
}

}  // namespace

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
  const auto match = listing->second.find(asciiLower(base));
  return match == listing->second.end() ? name : directory + match->second;
}

}  // namespace coword
