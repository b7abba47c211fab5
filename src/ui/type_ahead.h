// Keys that arrived while the program was not waiting for one. Key waits and
// line input take them first, oldest first. Fifty slots of which one always
// stays free: a key that arrives while 49 are held is lost.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "base/key.h"

namespace coword {

class TypeAhead {
 public:
  static constexpr std::size_t kSlots = 50;
  static constexpr std::size_t kCapacity = kSlots - 1;

  // False when the buffer is full and the key was dropped.
  bool push(const Key& key);
  std::optional<Key> pop();
  bool empty() const { return head_ == tail_; }
  std::size_t size() const { return (tail_ + kSlots - head_) % kSlots; }

 private:
  std::array<Key, kSlots> slots_{};
  std::size_t head_ = 0;
  std::size_t tail_ = 0;
};

}  // namespace coword
