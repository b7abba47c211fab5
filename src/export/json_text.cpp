/*
 * Appends JSON text to a growing string. appendJsonString decodes the UTF-8 input one character at
 * a time. It backslash-escapes quote and backslash, copies other printable ASCII except < > &, and
 * sends every other character through appendEscape, which splits characters past U+FFFF into a
 * surrogate pair of four-digit escapes. appendJsonNumber formats in fixed notation, then trims the
 * result.
 */
#include "export/json_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/utf8_text.h"

namespace coword {
namespace {

void appendUnitEscape(std::string& out, char32_t unit) {
  assert(unit <= 0xFFFF);
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// A character beyond U+FFFF as its UTF-16 surrogate pair, as JSON writes it.
void appendEscape(std::string& out, char32_t c) {
  if (c <= 0xFFFF) {
    appendUnitEscape(out, c);
    return;
  }
  appendUnitEscape(out, 0xD800 + ((c - 0x10000) >> 10));
  appendUnitEscape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
}

}  // namespace

void appendJsonString(std::string& out, std::string_view utf8Text) {
  out += '"';
  for (std::size_t at = 0; at < utf8Text.size();) {
    const char32_t c = nextCharacter(utf8Text, at);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F || c == '<' || c == '>' || c == '&') {
      appendEscape(out, c);
    } else {
      out += static_cast<char>(c);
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
  // Zeros are trimmed only after a decimal point, so 100 keeps its zeros, 2.500 becomes 2.5 and
  // 3.000 becomes 3.
  if (shown.find('.') != std::string_view::npos) {
    while (shown.back() == '0') shown.remove_suffix(1);
    if (shown.back() == '.') shown.remove_suffix(1);
  }
  // A small negative value rounded away, such as -0.001 with two decimals, prints as -0.00 and
  // trims to -0.
  if (shown == "-0") shown = "0";
  out += shown;
}

}  // namespace coword
