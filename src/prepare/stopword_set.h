// The shipped stopwords and boilerplate phrases with the user's own
// stopwords, each held as the analysis's stored word, so that any spelling
// of a stopword ("Its", "its") is one.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace coword {

class StopwordSet {
 public:
  explicit StopwordSet(const std::vector<std::string>& extraStopwords);

  // Whether a stored word (one word or a phrase) is a stopword.
  bool isStopword(std::string_view storedWord) const;
  // Whether a stored word holds a boilerplate phrase as whole words.
  bool holdsBoilerplate(std::string_view storedWord) const;
  // Each boilerplate phrase as its stored words, one per blank-separated word.
  const std::vector<std::vector<std::string>>& boilerplateWords() const { return boilerplateWords_; }

 private:
  std::unordered_set<std::string> stopwords_;
  std::vector<std::string> boilerplate_;  // " PHRASE ", to find between blanks
  std::vector<std::vector<std::string>> boilerplateWords_;
};

}  // namespace coword
