#include "export/svg_text.h"

#include <cassert>
#include <charconv>

namespace coword {

std::string pixels(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  assert(end.ec == std::errc());
  return std::string(text, end.ptr);
}

double textWidth(std::string_view text, double fontSize) {
  double ems = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // within a UTF-8 character
    if (c == ' ') ems += 0.32;
    else if (c >= 'a' && c <= 'z') ems += 0.58;
    else if (c == 'M' || c == 'W' || c == '@') ems += 0.9;
    else ems += 0.72;
  }
  return ems * fontSize;
}

}  // namespace coword
