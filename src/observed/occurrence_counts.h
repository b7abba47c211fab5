// The occurrence matrix as its documents' nonzero counts, read front to back as
// often as a computation needs passes. A corpus of 20,000 documents touches a
// small share of its 1,023 words per document, so every pass skips the zeros.
// The stage reads them from the matrix table pass by pass, so that its memory
// does not grow with the documents; OccurrenceCounts holds a small matrix whole.
#pragma once

#include <cstdint>
#include <vector>

namespace coword {

struct WordCount {
  int word;
  std::int64_t count;
};

class DocumentCounts {
 public:
  virtual ~DocumentCounts() = default;
  virtual int words() const = 0;
  // Starts again from the first document.
  virtual void rewind() = 0;
  // The next document's nonzero counts, words ascending; false after the last.
  virtual bool next(std::vector<WordCount>& counts) = 0;
};

// The matrix held in memory, one run of (word, count) pairs per document.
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

class HeldCountsReader : public DocumentCounts {
 public:
  explicit HeldCountsReader(const OccurrenceCounts& counts) : counts_(counts) {}
  int words() const override { return counts_.words(); }
  void rewind() override { next_ = 0; }
  bool next(std::vector<WordCount>& counts) override;

 private:
  const OccurrenceCounts& counts_;
  std::int64_t next_ = 0;
};

}  // namespace coword
