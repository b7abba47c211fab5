// Keys from standard input: a terminal in raw mode, or a file or pipe whose
// bytes are the keys. A terminal is also read while the program computes (the
// keyboard poll); a pipe only when the program waits for a key, as there is no
// typing ahead in a script: its keys come in order, and when it ends every
// wait ends as described for kEndOfInput. The signals that stand for keys
// come first. From a terminal, Ctrl+C is an interrupt and Ctrl+Z a stop.
#pragma once

#include <chrono>

#include "ui/key_decoder.h"
#include "ui/key_source.h"

namespace coword {

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}
  std::optional<Key> nextKey(bool wait) override;
  // A pipe is read as lines: a key wait takes its key's whole line.
  bool lineInput() const override { return !terminal_; }

 private:
  enum class Read { Bytes, TimedOut, Interrupted, Ended };
  // Waits up to timeoutMs (-1: without limit) for bytes and feeds them in.
  Read readInput(int timeoutMs);
  // How long to wait for bytes: without limit (-1) or not at all (0), but
  // while a terminal's ESC waits for the rest of its sequence, only what is
  // left of its time, counted from its arrival, since the poll timer's signals
  // cut every wait short.
  int timeoutMs(bool wait);

  int fd_;
  bool terminal_;
  bool ended_ = false;
  KeyDecoder decoder_;
  std::optional<std::chrono::steady_clock::time_point> escapeSince_;
};

}  // namespace coword
