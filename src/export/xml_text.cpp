/*
 * Escapes UTF-8 text for XML and repairs ill-formed UTF-8. appendXmlText alternates between
 * copying runs of plain ASCII bytes whole and decoding one character with nextCharacter. xmlText
 * wraps appendXmlText, and wellFormedUtf8 re-encodes decoded characters without escaping.
 */
#include "export/xml_text.h"

#include "base/utf8_text.h"

namespace coword {
namespace {

bool isXmlCharacter(char32_t c) {
  // Below 0x20 only tab, line feed and carriage return pass; at or above it, only the two
  // noncharacters are refused.
  return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
}

// Printable ASCII that XML takes as it stands: such runs (numbers, ids, most
// words) are copied whole rather than decoded and encoded a character at a time.
bool isPlainXmlByte(char c) {
  return c >= ' ' && c <= '~' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

}  // namespace

void appendXmlText(std::string& out, std::string_view utf8Text) {
  for (std::size_t at = 0; at < utf8Text.size();) {
    std::size_t plainEnd = at;
    while (plainEnd < utf8Text.size() && isPlainXmlByte(utf8Text[plainEnd])) ++plainEnd;
    if (plainEnd > at) {
      out.append(utf8Text.substr(at, plainEnd - at));
      at = plainEnd;
      continue;
    }
    // nextCharacter moves at past what it reads, so each continue in the switch goes on to the
    // next character without touching at.
    const char32_t c = nextCharacter(utf8Text, at);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&apos;"; continue;
      case '\t': out += "&#9;"; continue;
      case '\n': out += "&#10;"; continue;
      case '\r': out += "&#13;"; continue;
      default: break;
    }
    appendUtf8(out, isXmlCharacter(c) ? c : kReplacementCharacter);
  }
}

std::string wellFormedUtf8(std::string_view utf8Text) {
  // Text that already checks as well formed is copied as it is; only ill-formed input is decoded
  // and re-encoded.
  if (isWellFormedUtf8(utf8Text)) return std::string(utf8Text);
  std::string out;
  for (std::size_t at = 0; at < utf8Text.size();) appendUtf8(out, nextCharacter(utf8Text, at));
  return out;
}

std::string xmlText(std::string_view utf8Text) {
  std::string out;
  appendXmlText(out, utf8Text);
  return out;
}

}  // namespace coword
