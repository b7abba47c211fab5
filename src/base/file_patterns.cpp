#include "base/file_patterns.h"

#include "base/disk.h"

namespace coword {

bool matchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy matching with a return point at the last "*": enough for patterns
  // that only have stars as wildcards.
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void deleteMatching(std::string_view pattern) {
  const auto matching = [pattern](std::string_view name) { return matchesPattern(name, pattern); };
  for (const std::string& name : disk().listDirectory(".", matching)) disk().remove(name);
}

}  // namespace coword
