#include "ui/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "ui/run_signals.h"

namespace coword {
namespace {

// How long an ESC from a terminal waits for the rest of a sequence.
constexpr int kEscapeMilliseconds = 50;

// Raw mode hands Ctrl+C and Ctrl+Z to the program as their bytes; they mean
// what the terminal would have made of them: an interrupt, a stop.
Key asTerminalKey(Key key) {
  if (key.code == keys::ctrl('C')) key.code = keys::kInterrupt;
  if (key.code == keys::ctrl('Z')) key.code = keys::kSuspend;
  return key;
}

}  // namespace

std::optional<Key> TerminalKeys::nextKey(bool wait) {
  for (;;) {
    if (const std::optional<int> signalled = takeSignalKey()) return Key{*signalled};
    if (!terminal_ && !wait) return std::nullopt;
    if (std::optional<Key> key = decoder_.next(ended_)) return terminal_ ? asTerminalKey(*key) : key;
    if (ended_) return wait ? std::optional<Key>(Key{keys::kEndOfInput}) : std::nullopt;
    const int timeout = timeoutMs(wait);
    const Read read = timeout == 0 && decoder_.waiting() ? Read::TimedOut : readInput(timeout);
    switch (read) {
      case Read::Bytes:
      case Read::Interrupted:
        break;
      case Read::Ended:
        ended_ = true;
        break;
      case Read::TimedOut:
        if (decoder_.waiting() && timeoutMs(wait) == 0) {
          escapeSince_.reset();
          if (std::optional<Key> key = decoder_.next(true)) return key;
        }
        if (!wait) return std::nullopt;
        break;
    }
  }
}

int TerminalKeys::timeoutMs(bool wait) {
  if (!decoder_.waiting()) {
    escapeSince_.reset();
    return wait ? -1 : 0;
  }
  if (!terminal_) return -1;
  const auto now = std::chrono::steady_clock::now();
  if (!escapeSince_) escapeSince_ = now;
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - *escapeSince_).count();
  return static_cast<int>(std::max<long long>(0, kEscapeMilliseconds - waited));
}

TerminalKeys::Read TerminalKeys::readInput(int timeoutMs) {
  pollfd ready{fd_, POLLIN, 0};
  const int count = ::poll(&ready, 1, timeoutMs);
  if (count < 0) return errno == EINTR ? Read::Interrupted : Read::Ended;
  if (count == 0) return Read::TimedOut;
  char bytes[4096];
  const ssize_t got = ::read(fd_, bytes, sizeof bytes);
  if (got < 0) {
    if (errno == EINTR || errno == EAGAIN) return Read::Interrupted;
    return Read::Ended;  // a terminal that went away
  }
  if (got == 0) return Read::Ended;
  decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
  return Read::Bytes;
}

}  // namespace coword
