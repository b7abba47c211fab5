// Comparing a table cell's few bytes with a given text, inline.
//
// The passes over the document tables ask of every cell of every record
// whether it holds the text of 0 (most cells of a sparse table do): some
// forty million times at 20,000 documents, where a call to memcmp for each
// of those 7 to 13 bytes was 8% of the run's user time. Two overlapping
// loads of 4 or 8 bytes compare them in a few instructions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace coword {

namespace detail {

template <typename Word>
Word loadBytes(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The first and the last sizeof(Word) bytes of n, which overlap for n below
// twice that size, cover all n.
template <typename Word>
bool sameByOverlappingWords(const char* a, const char* b, std::size_t n) {
  return loadBytes<Word>(a) == loadBytes<Word>(b) &&
         loadBytes<Word>(a + n - sizeof(Word)) == loadBytes<Word>(b + n - sizeof(Word));
}

}  // namespace detail

// Whether the n bytes at a and at b are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8 && n <= 16) return detail::sameByOverlappingWords<std::uint64_t>(a, b, n);
  if (n >= 4 && n < 8) return detail::sameByOverlappingWords<std::uint32_t>(a, b, n);
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  return std::memcmp(a, b, n) == 0;
}

// Whether the two texts are the same, as `a == b`.
inline bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

}  // namespace coword
