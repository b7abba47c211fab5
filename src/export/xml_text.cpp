#include "export/xml_text.h"

#include <cstdint>

#include "export/single_byte_text.h"

namespace coword {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A byte from 128 up as the UTF-8 of its Windows-1252 character.
void appendHighByte(std::string& out, std::uint8_t code) {
  appendUtf8(out, characterOfByte(code));
}

}  // namespace

void appendXmlText(std::string& out, std::string_view singleByteText) {
  for (const char byte : singleByteText) {
    const auto code = static_cast<std::uint8_t>(byte);
    switch (code) {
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
    if (code < 0x20) {
      appendUtf8(out, kReplacementCharacter);
    } else if (code < 0x80) {
      out += byte;
    } else {
      appendHighByte(out, code);
    }
  }
}

std::string utf8Text(std::string_view singleByteText) {
  std::string out;
  for (const char byte : singleByteText) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x80) {
      out += byte;
    } else {
      appendHighByte(out, code);
    }
  }
  return out;
}

std::string xmlText(std::string_view singleByteText) {
  std::string out;
  appendXmlText(out, singleByteText);
  return out;
}

}  // namespace coword
