// Word sequences of one length (2 to 4 words), each counted by the documents
// it occurs in and by its occurrences: an open-addressing table keyed by the
// words' numbers, with no string per sequence.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace coword {

inline constexpr int kLongestCandidate = 4;

using WordNumbers = std::array<std::uint32_t, kLongestCandidate>;

std::uint64_t hashOfWordNumbers(const WordNumbers& words, int length);

// Compared inline: the counting compares sequences hundreds of millions of
// times, and a call to memcmp for 16 bytes costs more than the comparison.
inline bool sameWordNumbers(const WordNumbers& a, const WordNumbers& b) {
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

struct NgramCount {
  WordNumbers words{};
  std::uint32_t documents = 0;
  std::uint32_t occurrences = 0;
  std::uint32_t lastDocument = 0;  // document number + 1 of the last counted document
};

class NgramTable {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

  explicit NgramTable(int length) : length_(length) {}

  // Counts one occurrence in a document (numbered from 0, in order); gives
  // the sequence's place in entries().
  std::uint32_t count(const WordNumbers& words, std::uint64_t hash, std::uint32_t document);
  // The sequence's place in entries(), or kAbsent.
  std::uint32_t find(const WordNumbers& words, std::uint64_t hash) const;
  // Asks for the hash's first slot ahead of a count or find.
  void prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // Asks for the entry the hash's first slot names, once that slot has
  // arrived: the entry is the second wait of a count or find.
  void prefetchEntry(std::uint64_t hash) const {
    if (slots_.empty()) return;
    const std::uint64_t slot = slots_[hash & (slots_.size() - 1)];
    if (slot != 0) __builtin_prefetch(&entries_[entryOf(slot)]);
  }
  const std::vector<NgramCount>& entries() const { return entries_; }
  int length() const { return length_; }

 private:
  // A slot holds the low half of its entry's hash above the entry number
  // + 1, 0 when free: a probe tells most other sequences apart without
  // reading their entry, and the table grows without hashing again.
  static std::uint64_t slotFor(std::uint32_t entry, std::uint64_t hash) {
    return (hash << 32) | (entry + 1u);
  }
  static std::uint32_t entryOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }
  static std::uint32_t hashIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }

  std::size_t slotOf(const WordNumbers& words, std::uint64_t hash) const;
  void grow();

  int length_;
  std::vector<NgramCount> entries_;
  std::vector<std::uint64_t> slots_;
};

}  // namespace coword
