// How often a word or phrase occurs in the lines of a document.
//
// The target of a word is a blank, the word without trailing blanks, and a
// blank; a line is searched as a blank, the line without trailing blanks, and
// a blank. After an occurrence at position p the search goes on from p + 2,
// the word's second character, so the blank that ends one occurrence can
// begin the next: repeated words and overlapping phrases all count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// The search as a loop over one target and the lines, kept as the yardstick
// for OccurrenceCounter. An empty target never occurs.
std::int64_t countOccurrences(std::string_view target, const std::vector<std::string>& lines);

// The target a word is searched as: " " + word without trailing blanks + " ".
std::string targetOf(std::string_view word);

// Counts every word of a list in one pass over each line (an Aho-Corasick
// automaton over the targets), giving for each word exactly what
// countOccurrences gives for its target. Memory depends on the words only.
class OccurrenceCounter {
 public:
  // The words as the word list holds them (trailing blanks are ignored).
  explicit OccurrenceCounter(const std::vector<std::string>& words);

  // Sets every count to 0, for the next document.
  void clear();
  // Adds the occurrences in one line (trailing blanks are ignored).
  void addLine(std::string_view line);
  // The counts so far, in the order of the words.
  std::vector<std::int64_t> counts() const;
  std::int64_t count(std::size_t word) const;
  std::size_t wordCount() const { return patternOfWord_.size(); }

 private:
  // A transition entry holds the next state's row offset shifted left by one,
  // with the low bit set when some target ends in that state.
  using Entry = std::uint32_t;

  void build(const std::vector<std::string>& targets);
  void countOutputs(std::uint32_t state);
  void countEmptyWord(std::string_view line);

  std::uint16_t classOf_[256] = {};  // 0: a byte that no target holds
  std::uint32_t classCount_ = 1;
  std::uint32_t shift_ = 0;                   // log2 of the row width
  std::vector<Entry> transitions_;            // state row * classCount_ + class
  std::vector<std::int32_t> patternOfState_;  // target ending exactly here, or -1
  std::vector<std::int32_t> nextOutput_;      // nearest proper suffix state with a target, or -1
  std::vector<std::int64_t> patternCounts_;
  std::vector<std::int32_t> patternOfWord_;  // -1: the empty word, counted apart
  bool hasEmptyWord_ = false;
  std::int64_t emptyWordCount_ = 0;
};

}  // namespace coword
