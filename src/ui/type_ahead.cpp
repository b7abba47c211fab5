/*
 * A ring of keys: push writes at tail_ and pop reads at head_; equal indexes mean empty.
 */
#include "ui/type_ahead.h"

namespace coword {

bool TypeAhead::push(const Key& key) {
  const std::size_t next = (tail_ + 1) % kSlots;
  if (next == head_) return false;
  slots_[tail_] = key;
  tail_ = next;
  return true;
}

std::optional<Key> TypeAhead::pop() {
  if (empty()) return std::nullopt;
  Key key = slots_[head_];
  head_ = (head_ + 1) % kSlots;
  return key;
}

}  // namespace coword
