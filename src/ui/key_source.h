// Where a console's keys come from: the terminal, a pipe, or a test's list.
#pragma once

#include <optional>

#include "base/key.h"

namespace coword {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // With `wait`: the next key, waiting for it; keys::kEndOfInput once no key
  // will ever come. Without: a key that is already there, or none at once.
  virtual std::optional<Key> nextKey(bool wait) = 0;
  // The keys come as lines of a file or pipe, not from someone typing: a key
  // wait takes the rest of its key's line with it.
  virtual bool lineInput() const { return false; }
};

}  // namespace coword
