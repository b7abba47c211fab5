/*
 * Counts word sequences in a linear-probing hash table whose 64-bit slots point into an entries
 * vector. count inserts a sequence on first sight, then bumps its occurrences and, once per
 * document, its documents. find only looks up. The table grows before it would pass half full, so
 * a probe always reaches a free slot.
 */
#include "prepare/ngram_table.h"

namespace coword {

std::uint64_t hashOfWordNumbers(const WordNumbers& words, int length) {
  // Mixes only the first `length` numbers. sameWordNumbers still compares all four, so the unused
  // places must be equal for sequences to match.
  std::uint64_t h = 0x243F6A8885A308D3ull;
  for (int i = 0; i < length; ++i) {
    h = (h ^ words[static_cast<std::size_t>(i)]) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

std::size_t NgramTable::slotOf(const WordNumbers& words, std::uint64_t hash) const {
  // The slot count is 1024 doubled any number of times, a power of two, so masking wraps the probe
  // around.
  const std::size_t mask = slots_.size() - 1;
  const auto shortHash = static_cast<std::uint32_t>(hash);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) return slot;
    if (hashIn(held) == shortHash && sameWordNumbers(entries_[entryOf(held)].words, words)) return slot;
  }
}

void NgramTable::grow() {
  // Reinserts from the slots alone: each goes at the low bits of its stored hash half, and no
  // entry is read or rehashed.
  std::vector<std::uint64_t> larger(slots_.empty() ? 1024 : slots_.size() * 2, 0);
  slots_.swap(larger);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t held : larger) {
    if (held == 0) continue;
    std::size_t slot = hashIn(held) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = held;
  }
}

std::uint32_t NgramTable::count(const WordNumbers& words, std::uint64_t hash, std::uint32_t document) {
  // On an empty table this grows to 1024 slots. Once 512 entries exist, the next call grows 1024
  // slots to 2048, keeping entries at most half the slots after an insert.
  if ((entries_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t slot = slotOf(words, hash);
  if (slots_[slot] == 0) {
    entries_.push_back(NgramCount{words});
    slots_[slot] = slotFor(static_cast<std::uint32_t>(entries_.size() - 1), hash);
  }
  const std::uint32_t place = entryOf(slots_[slot]);
  NgramCount& entry = entries_[place];
  ++entry.occurrences;
  // lastDocument holds document + 1, so its zeroed start never equals a real document. Documents
  // must come in order for each to be counted once.
  if (entry.lastDocument != document + 1) {
    entry.lastDocument = document + 1;
    ++entry.documents;
  }
  return place;
}

std::uint32_t NgramTable::find(const WordNumbers& words, std::uint64_t hash) const {
  if (slots_.empty()) return kAbsent;
  const std::size_t slot = slotOf(words, hash);
  return slots_[slot] == 0 ? kAbsent : entryOf(slots_[slot]);
}

}  // namespace coword
