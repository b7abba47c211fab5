// Made-up words for the corpus benchmarks: two to four syllables of a small
// set, so that no plural ending is stripped, and a tenth of the list entries
// two-word phrases. The same seed gives the same words.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

namespace coword::bench {

inline std::string pseudoWord(std::mt19937& random) {
  static const char* const syllables[] = {"ka", "to", "mi", "ru", "be", "lo", "ni", "da",
                                          "pe", "gu", "ho", "vi", "za", "fo", "ti", "mu"};
  std::string word;
  for (int n = 2 + static_cast<int>(random() % 3); n > 0; --n) word += syllables[random() % 16];
  return word;
}

// `count` distinct list entries.
inline std::vector<std::string> listWords(std::mt19937& random, std::size_t count) {
  std::set<std::string> taken;
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string word = pseudoWord(random);
    if (random() % 10 == 0) {
      word += ' ';
      word += pseudoWord(random);
    }
    if (taken.insert(word).second) words.push_back(word);
  }
  return words;
}

}  // namespace coword::bench
