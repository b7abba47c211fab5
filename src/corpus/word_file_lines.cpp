#include "corpus/word_file_lines.h"

#include "base/trailing_blanks.h"
#include "corpus/term_normalization.h"

namespace coword {

std::string storedWordOf(std::string_view line) {
  std::string word = normalizeTerm(line.substr(0, kWordFieldWidth));
  if (word.size() > kWordFieldWidth) word.resize(kWordFieldWidth);
  return std::string(withoutTrailingBlanks(word));
}

}  // namespace coword
