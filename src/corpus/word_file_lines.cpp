#include "corpus/word_file_lines.h"

#include "corpus/term_normalization.h"
#include "corpus/trailing_blanks.h"

namespace coword {

std::vector<std::string> wordFileLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    lines.emplace_back(withoutTrailingBlanks(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

std::string storedWordOf(std::string_view line) {
  std::string word = normalizeTerm(line.substr(0, kWordFieldWidth));
  if (word.size() > kWordFieldWidth) word.resize(kWordFieldWidth);
  return std::string(withoutTrailingBlanks(word));
}

}  // namespace coword
