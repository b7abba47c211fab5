#include "corpus/case_insensitive_name.h"

#include <algorithm>
#include <vector>

#include "table/disk.h"

namespace coword {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace

std::string existingFileName(const std::string& name) {
  if (name.empty() || disk().exists(name)) return name;
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::vector<std::string> entries = disk().listDirectory(directory.empty() ? "." : directory);
  std::sort(entries.begin(), entries.end());  // byte order: std::string compares as unsigned char
  for (const std::string& entry : entries) {
    if (equalIgnoringAsciiCase(entry, base)) return directory + entry;
  }
  return name;
}

}  // namespace coword
