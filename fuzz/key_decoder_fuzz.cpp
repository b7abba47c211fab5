// The key decoder on any bytes, fed all at once and fed in pieces: from a pipe
// the pieces arrive as they please, so both must give the same keys. After the
// final call nothing may be left waiting, and every key is one the program
// knows. The first input byte sets the length of the pieces.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "ui/key_decoder.h"

namespace coword::fuzzing {
namespace {

bool known(const Key& key) {
  if (key.code == keys::kMouseClick) return true;
  if (key.row != -1 || key.column != -1) return false;
  return (key.code >= 0 && key.code <= 255) ||
         (key.code >= keys::kRight && key.code <= keys::kOther) || keys::isCancel(key.code);
}

// Takes every key the decoder gives now; with `final`, also what it was
// holding back.
void drain(KeyDecoder& decoder, bool final, std::vector<Key>& keys) {
  while (std::optional<Key> key = decoder.next(final)) {
    require(known(*key), "unknown key " + std::to_string(key->code));
    keys.push_back(*key);
  }
  if (final) require(!decoder.waiting(), "bytes left waiting after the final call");
}

std::vector<Key> decodeInPieces(std::string_view bytes, std::size_t piece) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    decoder.feed(bytes.substr(at, piece));
    drain(decoder, false, keys);
  }
  drain(decoder, true, keys);
  return keys;
}

bool same(const std::vector<Key>& a, const std::vector<Key>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code || a[i].row != b[i].row || a[i].column != b[i].column) return false;
  }
  return true;
}

}  // namespace
}  // namespace coword::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coword::fuzzing;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<coword::Key> whole = decodeInPieces(bytes, bytes.size() + 1);
  const std::size_t piece = 1 + data[0] % 8;
  require(same(decodeInPieces(bytes, piece), whole),
          "pieces of " + std::to_string(piece) + " bytes decode differently");
  return 0;
}
