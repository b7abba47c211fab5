/*
 * Builds the stopword set and the boilerplate phrases from the shipped lists plus the user's
 * words, passing each through analysisWordOf first. It then answers lookups on stored words.
 */
#include "prepare/stopword_set.h"

#include "prepare/stopwords.h"
#include "prepare/term_identity.h"

namespace coword {
namespace {

// " TEXT ": a phrase found in it between blanks is found as whole words.
std::string betweenBlanks(std::string_view text) {
  std::string between;
  between.reserve(text.size() + 2);
  between.push_back(' ');
  between.append(text);
  between.push_back(' ');
  return between;
}

// Empty pieces are skipped: "a  b " gives {"a", "b"}, and empty text gives none.
std::vector<std::string> blankSeparatedWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // find gives npos past the last blank, and min turns that into the text's end.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

}  // namespace

StopwordSet::StopwordSet(const std::vector<std::string>& extraStopwords) {
  for (const std::string_view word : shippedStopwords()) stopwords_.insert(analysisWordOf(word));
  for (const std::string& word : extraStopwords) {
    std::string stored = analysisWordOf(word);
    // User words whose stored form is empty are left out, while shipped stopwords are inserted as
    // they come.
    if (!stored.empty()) stopwords_.insert(std::move(stored));
  }
  for (const std::string_view phrase : shippedBoilerplatePhrases()) {
    const std::string stored = analysisWordOf(phrase);
    if (stored.empty()) continue;
    boilerplate_.push_back(betweenBlanks(stored));
    boilerplateWords_.push_back(blankSeparatedWords(stored));
  }
}

bool StopwordSet::isStopword(std::string_view storedWord) const {
  return stopwords_.contains(std::string(storedWord));
}

bool StopwordSet::holdsBoilerplate(std::string_view storedWord) const {
  const std::string between = betweenBlanks(storedWord);
  // Padding both sides confines matches to whole words: " ltd press " holds " ltd ", but " ltdx "
  // does not.
  for (const std::string& phrase : boilerplate_) {
    if (between.find(phrase) != std::string::npos) return true;
  }
  return false;
}

}  // namespace coword
