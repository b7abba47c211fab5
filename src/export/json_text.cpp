#include "export/json_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "export/single_byte_text.h"

namespace coword {
namespace {

void appendEscape(std::string& out, char32_t c) {
  assert(c <= 0xFFFF);
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

void appendJsonString(std::string& out, std::string_view singleByteText) {
  out += '"';
  for (const char byte : singleByteText) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code == '"' || code == '\\') {
      out += '\\';
      out += byte;
    } else if (code < 0x20 || code >= 0x7F || code == '<' || code == '>' || code == '&') {
      appendEscape(out, characterOfByte(code));
    } else {
      out += byte;
    }
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char text[512];  // fixed notation of the largest double
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  assert(end.ec == std::errc());
  std::string_view shown(text, static_cast<std::size_t>(end.ptr - text));
  if (shown.find('.') != std::string_view::npos) {
    while (shown.back() == '0') shown.remove_suffix(1);
    if (shown.back() == '.') shown.remove_suffix(1);
  }
  if (shown == "-0") shown = "0";
  out += shown;
}

}  // namespace coword
