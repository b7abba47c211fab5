/*
 * Turns a blank-padded word into a display label, and a label into a DL label line.
 */
#include "similarity/display_label.h"

#include "base/trailing_blanks.h"

namespace coword {
namespace {

// Only the ASCII letters change case; every other byte stays as it is.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string displayLabel(std::string_view word) {
  const std::string_view trimmed = withoutTrailingBlanks(word);
  if (word.empty()) return {};
  const auto first = static_cast<unsigned char>(word.front());
  // Bytes 0..64 (digits, punctuation, '@') and non-ASCII bytes from 128 up keep the word as
  // stored, without its trailing blanks.
  if (first <= 64 || first >= 128) return std::string(trimmed);
  // E.g. "NETWORK ANALYSIS   " becomes "Network analysis".
  std::string label(1, upper(word.front()));
  for (char c : withoutTrailingBlanks(word.substr(1))) label += lower(c);
  return label;
}

std::string dlLabel(std::string_view label) {
  if (label.find(' ') == std::string_view::npos) return std::string(label);
  std::string quoted = "\"";
  quoted += label;
  quoted += '"';
  return quoted;
}

}  // namespace coword
