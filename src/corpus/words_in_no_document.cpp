/*
 * Collects, in list order, the words flagged as absent; words past the end of the flags are
 * skipped, so they count as occurring.
 */
#include "corpus/words_in_no_document.h"

namespace coword {

WordList wordsInNoDocument(const WordList& words, const std::vector<bool>& wordOccurs) {
  WordList absent;
  for (std::size_t w = 0; w < words.size() && w < wordOccurs.size(); ++w) {
    if (!wordOccurs[w]) absent.push_back(words[w]);
  }
  return absent;
}

}  // namespace coword
