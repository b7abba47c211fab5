// The occurrence matrix held in memory as its nonzero counts, one run of
// (word, count) pairs per document in document order. A corpus of 20,000
// documents touches a small share of its 1,023 words per document, so this is
// a fraction of the table's size and every later pass skips the zeros.
#pragma once

#include <cstdint>
#include <vector>

namespace coword {

class OccurrenceCounts {
 public:
  explicit OccurrenceCounts(int words) : words_(words) { rowStart_.push_back(0); }

  // Adds the next document from its counts, one per word in word order.
  void addDocument(const std::vector<std::int64_t>& countsByWord);
  // Adds the next document from its nonzero counts: addCount for each, words
  // ascending, then endDocument.
  void addCount(int word, std::int64_t count);
  void endDocument() { rowStart_.push_back(word_.size()); }

  int words() const { return words_; }
  std::int64_t documents() const { return static_cast<std::int64_t>(rowStart_.size()) - 1; }

  // The nonzero counts of document d (from 0): positions [begin, end) into word() and count().
  std::size_t begin(std::int64_t d) const { return rowStart_[static_cast<std::size_t>(d)]; }
  std::size_t end(std::int64_t d) const { return rowStart_[static_cast<std::size_t>(d) + 1]; }
  int word(std::size_t i) const { return word_[i]; }
  std::int64_t count(std::size_t i) const { return count_[i]; }

 private:

  int words_;
  std::vector<std::size_t> rowStart_;
  std::vector<std::uint16_t> word_;
  std::vector<std::int32_t> count_;  // a count field is 7 digits wide
};

}  // namespace coword
