/*
 * Builds the printable form of a text one decoded character at a time. The decoder decides how
 * many bytes each character spans, and each span is then escaped or copied whole.
 */
#include "base/visible_text.h"

#include "base/utf8_text.h"

namespace coword {
namespace {

void appendHex(std::string& out, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
}

void appendControl(std::string& out, char byte) {
  switch (byte) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: appendHex(out, std::string_view(&byte, 1));
  }
}

bool isC1Control(char32_t c) { return c >= 0x80 && c < 0xA0; }

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  // Most texts have no controls in them, so their output is the same size as the input.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = nextCharacter(text, at);
    const std::string_view bytes = text.substr(start, at - start);
    // A byte that begins no UTF-8 character stands for itself: 0x80 to 0x9F
    // are the C1 controls as single bytes.
    const bool single = c == kReplacementCharacter && bytes.size() == 1;
    // With a lone byte, meant is the byte's own value. So 0x1B outside any sequence is treated as
    // a control, and 0x85 as a C1 control.
    const char32_t meant = single ? static_cast<unsigned char>(bytes.front()) : c;
    if (meant < 0x20 || meant == 0x7F) {
      // A value below 0x20, or DEL, always comes as one byte, so the first byte is the whole
      // character.
      appendControl(out, bytes.front());
    } else if (isC1Control(meant)) {
      // Both forms are escaped byte by byte: UTF-8 C2 85 becomes \xc2\x85, and a lone 0x85 becomes
      // \x85.
      appendHex(out, bytes);
    } else {
      out += bytes;
    }
  }
  return out;
}

}  // namespace coword
