#include "export/xml_text.h"

#include <cstdint>

namespace coword {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80..0x9F; the five unassigned bytes get the replacement.
constexpr char32_t kHighControls[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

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
  appendUtf8(out, code < 0xA0 ? kHighControls[code - 0x80] : char32_t{code});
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
      appendUtf8(out, kReplacement);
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
