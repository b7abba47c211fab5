/*
 * Turns numbers into one-decimal coordinate text, and estimates and trims label widths for the SVG
 * pictures. fittedText measures with textWidth and cuts whole UTF-8 characters through
 * dropLastCharacter until the text and its ellipsis fit.
 */
#include "export/svg_text.h"

#include <cassert>
#include <charconv>

namespace coword {

std::string pixels(double value) {
  char text[32];
  // Fixed notation with one decimal, so 12.46 becomes "12.5".
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  assert(end.ec == std::errc());
  return std::string(text, end.ptr);
}

double textWidth(std::string_view text, double fontSize) {
  double ems = 0;
  for (const char c : text) {
    // A continuation byte adds nothing, so a multi-byte character counts once through its lead
    // byte and falls to the 0.72 branch. For example, "ab" at size 10 is 2 × 0.58 × 10 = 11.6.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // within a UTF-8 character
    if (c == ' ') ems += 0.32;
    else if (c >= 'a' && c <= 'z') ems += 0.58;
    else if (c == 'M' || c == 'W' || c == '@') ems += 0.9;
    else ems += 0.72;
  }
  return ems * fontSize;
}

namespace {

// Removes the last UTF-8 character: its continuation bytes, then its first.
void dropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::string fittedText(std::string_view text, double room, double fontSize) {
  if (textWidth(text, fontSize) <= room) return std::string(text);
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string fitted(text);
  while (!fitted.empty() && textWidth(fitted + ellipsis, fontSize) > room) dropLastCharacter(fitted);
  return fitted + ellipsis;
}

}  // namespace coword
