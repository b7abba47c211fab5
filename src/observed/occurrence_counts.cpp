/*
 * Fills OccurrenceCounts one document at a time, keeping only nonzero counts as parallel word and
 * count arrays split by row starts. HeldCountsReader then walks the held documents in order and
 * hands out each one's pairs as WordCount entries until the last.
 */
#include "observed/occurrence_counts.h"

#include <cstddef>
#include <cassert>
#include <cstdint>

namespace coword {

void OccurrenceCounts::addDocument(const std::vector<std::int64_t>& countsByWord) {
  assert(static_cast<int>(countsByWord.size()) == words_);
  for (int w = 0; w < words_; ++w) {
    if (countsByWord[static_cast<std::size_t>(w)] != 0) addCount(w, countsByWord[static_cast<std::size_t>(w)]);
  }
  endDocument();
}

void OccurrenceCounts::addCount(int word, std::int64_t count) {
  assert(word >= 0 && word < words_ && word <= 0xFFFF);
  // Words in a document must come strictly ascending; the first entry of a row, where the size
  // still equals its start, has nothing to compare with.
  assert(word_.size() == rowStart_.back() || word_.back() < word);
  word_.push_back(static_cast<std::uint16_t>(word));
  // Counts are narrowed to 32 bits here, as words were to 16.
  assert(count >= INT32_MIN && count <= INT32_MAX);
  count_.push_back(static_cast<std::int32_t>(count));
}

bool HeldCountsReader::next(std::vector<WordCount>& counts) {
  if (next_ >= counts_.documents()) return false;
  counts.clear();
  for (std::size_t i = counts_.begin(next_); i < counts_.end(next_); ++i) {
    counts.push_back({counts_.word(i), counts_.count(i)});
  }
  ++next_;
  return true;
}

}  // namespace coword
