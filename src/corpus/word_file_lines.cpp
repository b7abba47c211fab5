/*
 * Turns a prepared line of the word file into the word list's stored word, and a raw line into the
 * spelling shown to the user.
 */
#include "corpus/word_file_lines.h"

#include "base/trailing_blanks.h"
#include "corpus/single_byte_text.h"
#include "corpus/term_normalization.h"

namespace coword {

std::string_view fieldTextOf(std::string_view preparedLine) {
  return withoutLeadingBlanks(preparedLine).substr(0, kWordFieldWidth);
}

std::string storedWordOf(std::string_view preparedLine) {
  std::string word = normalizeTerm(fieldTextOf(preparedLine));
  // Normalising appends a blank, so a 40-character field text can come out as 41 bytes. The cut
  // brings it back to the field's width before the trailing blanks go.
  if (word.size() > kWordFieldWidth) word.resize(kWordFieldWidth);
  return std::string(withoutTrailingBlanks(word));
}

std::string spellingOf(std::string_view line, bool utf8) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::string_view spelt = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
  return utf8 ? std::string(spelt) : utf8OfSingleByteText(spelt);
}

}  // namespace coword
