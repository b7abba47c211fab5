/*
 * Numbers distinct byte strings in the order they are first seen. The lookup table is
 * open-addressed: slots_ holds a number + 1, with 0 for a free slot, and each lookup probes
 * linearly from the hash. text_ and starts_ keep the bytes. hashes_ keeps each hash so grow can
 * rebuild the table without reading the words again. idOf keeps the table at most half full, so
 * every probe ends at a free slot.
 */
#include "prepare/word_interning.h"

#include <cstring>

namespace coword {
namespace {

std::uint64_t mixed(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

std::uint64_t hashOfBytes(std::string_view bytes) {
  // The size is folded into the seed and the last partial chunk is zero-padded, so "a" and "a"
  // followed by a zero byte still hash apart; chunks are read in the machine's byte order.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes.data() + at, 8);
    h = (h ^ chunk) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  return mixed(h ^ tail);
}

std::size_t WordInterning::slotOf(std::string_view word, std::uint64_t hash) const {
  // The mask is valid because grow always makes the size a power of two: 1024, then doubled.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) return slot;
    if (hashes_[held - 1] == hash && this->word(held - 1) == word) return slot;
  }
}

void WordInterning::grow() {
  std::vector<std::uint32_t> larger(slots_.empty() ? 1024 : slots_.size() * 2, 0);
  slots_.swap(larger);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t id = 0; id < hashes_.size(); ++id) {
    std::size_t slot = hashes_[id] & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = id + 1;
  }
}

std::uint32_t WordInterning::idOf(std::string_view word) {
  // Grows before inserting: at 512 words in 1024 slots, (512 + 1) x 2 = 1026 > 1024, so the table
  // doubles to 2048.
  if ((hashes_.size() + 1) * 2 > slots_.size()) grow();
  const std::uint64_t hash = hashOfBytes(word);
  const std::size_t slot = slotOf(word, hash);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  const auto id = static_cast<std::uint32_t>(hashes_.size());
  text_.append(word);
  starts_.push_back(text_.size());
  hashes_.push_back(hash);
  slots_[slot] = id + 1;
  return id;
}

std::uint32_t WordInterning::find(std::string_view word) const {
  if (slots_.empty()) return kAbsent;
  // The empty check comes first, since slotOf on no slots would mask with size - 1 of zero.
  const std::size_t slot = slotOf(word, hashOfBytes(word));
  return slots_[slot] == 0 ? kAbsent : slots_[slot] - 1;
}

}  // namespace coword
