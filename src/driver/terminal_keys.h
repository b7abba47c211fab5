// Keys from standard input: a terminal in raw mode, or a file or pipe whose
// bytes are the keys. A terminal is also read while the program computes (the
// keyboard poll); a pipe only when the program waits for a key, as there is no
// typing ahead in a script: its keys come in order, and when it ends every
// wait ends as described for kEndOfInput. The signals that stand for cancel
// keys come first.
#pragma once

#include "driver/key_decoder.h"
#include "driver/key_source.h"

namespace coword {

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}
  std::optional<Key> nextKey(bool wait) override;

 private:
  enum class Read { Bytes, TimedOut, Interrupted, Ended };
  // Waits up to timeoutMs (-1: without limit) for bytes and feeds them in.
  Read readInput(int timeoutMs);

  int fd_;
  bool terminal_;
  bool ended_ = false;
  KeyDecoder decoder_;
};

}  // namespace coword
