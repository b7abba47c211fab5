// Words numbered in the order they are first seen, so that the counting of a
// large corpus handles 32-bit numbers instead of strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

class WordInterning {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

  // The word's number, 0 for the first word given; a new word gets the next.
  std::uint32_t idOf(std::string_view word);
  // The word's number, or kAbsent when it was never given.
  std::uint32_t find(std::string_view word) const;
  std::string_view word(std::uint32_t id) const {
    return std::string_view(text_).substr(starts_[id], starts_[id + 1] - starts_[id]);
  }
  std::size_t size() const { return starts_.size() - 1; }

 private:
  std::size_t slotOf(std::string_view word, std::uint64_t hash) const;
  void grow();

  std::string text_;                        // the words one after the other
  std::vector<std::size_t> starts_ = {0};   // where word i begins; one more than the words
  std::vector<std::uint64_t> hashes_;       // of word i, to grow without hashing again
  std::vector<std::uint32_t> slots_;        // word number + 1, 0 for a free slot
};

// A hash of bytes for the tables of the counting: eight bytes at a time.
std::uint64_t hashOfBytes(std::string_view bytes);

}  // namespace coword
