/*
 * Keeps one process-wide map from stored word to spelling, which recordWordSpelling fills and
 * userSpelling reads until forgetWordSpellings clears it.
 */
#include "corpus/word_spellings.h"

#include <unordered_map>

#include "base/trailing_blanks.h"
#include "corpus/word_file_lines.h"

namespace coword {
namespace {

std::unordered_map<std::string, std::string>& spellings() {
  static std::unordered_map<std::string, std::string> map;
  return map;
}

}  // namespace

void forgetWordSpellings() { spellings().clear(); }

void recordWordSpelling(std::string_view line) {
  // The first line that becomes a word gives its spelling.
  spellings().emplace(storedWordOf(line), std::string(withoutLeadingBlanks(line)));
}

std::string userSpelling(std::string_view storedWord) {
  // Padded words are trimmed first, because the keys were stored without trailing blanks.
  const auto found = spellings().find(std::string(withoutTrailingBlanks(storedWord)));
  return found == spellings().end() ? std::string() : found->second;
}

}  // namespace coword
