// Turns the bytes a terminal (or a pipe) sends into keys.
//
// Terminals send special keys as escape sequences that begin with the same ESC
// byte as the Esc key itself. An ESC is Esc only when nothing follows it in
// time: the reader feeds what arrived, asks for keys, and when the decoder is
// left waiting on the start of a sequence, waits a little for more bytes and
// then asks again with `final` set. From a pipe no pause can be seen, so there
// an ESC directly followed by its sequence's bytes is that sequence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/key.h"

namespace coword {

class KeyDecoder {
 public:
  void feed(std::string_view bytes);
  // The next key from the bytes fed so far, or none when they are used up or
  // may still begin a longer sequence. With `final`, no more bytes are coming
  // in time: a lone ESC is Esc, and the start of a sequence cut short is Esc.
  std::optional<Key> next(bool final = false);
  // Bytes are held that may begin a longer sequence.
  bool waiting() const { return start_ < pending_.size(); }

 private:
  // A key decoded from the front of the pending bytes: how many bytes it took,
  // and the key, or none for bytes that make no key (a mouse release, the LF of
  // a CR LF). `complete` is false when the bytes may still grow into a longer
  // sequence.
  struct Decoded {
    bool complete = true;
    std::size_t length = 1;
    std::optional<Key> key;
  };
  Decoded decode(std::string_view bytes) const;
  Decoded decodeEscape(std::string_view bytes) const;
  Decoded decodeControlSequence(std::string_view bytes) const;
  Decoded decodeLegacyMouse(std::string_view bytes) const;
  static Decoded decodeSingleShift(std::string_view bytes);
  void drop(std::size_t length);

  std::string pending_;
  std::size_t start_ = 0;
  bool afterCarriageReturn_ = false;
};

}  // namespace coword
