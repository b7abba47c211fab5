/*
 * Holds the small text helpers the format readers share: trimming, joining pieces with one blank,
 * splitting and joining lists, finding a year and comparing names. A blank here is only a space,
 * tab, CR or LF, and case is folded for ASCII letters alone.
 */
#include "prepare/field_text.h"

#include <cstring>

namespace coword {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isSpace(text[first])) ++first;
  std::size_t end = text.size();
  while (end > first && isSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

void appendJoined(std::string& text, std::string_view piece) {
  piece = trimmedText(piece);
  if (piece.empty()) return;
  if (!text.empty()) text += ' ';
  text += piece;
}

void appendItems(std::vector<std::string>& items, std::string_view list, char separator) {
  while (!list.empty()) {
    // Each separator ends an item: "a; ;b;" with ';' adds "a" and "b". The blank item is dropped,
    // and the rest left after the last separator is empty, which ends the loop.
    const std::size_t end = list.find(separator);
    const std::string_view item = trimmedText(list.substr(0, end));
    if (!item.empty()) items.emplace_back(item);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
}

void appendListItem(std::string& list, std::string_view item) {
  item = trimmedText(item);
  if (item.empty()) return;
  if (!list.empty()) list += "; ";
  list += item;
}

std::string yearOf(std::string_view date) {
  // The first run of four digits wins wherever it stands: "Mar 2019" gives "2019", and "12345"
  // gives "1234".
  for (std::size_t at = 0; at + 4 <= date.size(); ++at) {
    if (isDigit(date[at]) && isDigit(date[at + 1]) && isDigit(date[at + 2]) &&
        isDigit(date[at + 3])) {
      return std::string(date.substr(at, 4));
    }
  }
  return {};
}

void makeOneLine(std::string& text) {
  // Nearly every text is on one line already: it is then only trimmed.
  if (std::memchr(text.data(), '\n', text.size()) == nullptr &&
      std::memchr(text.data(), '\r', text.size()) == nullptr) {
    const std::string_view trimmed = trimmedText(text);
    // The string is reassigned only when trimming removed something.
    if (trimmed.size() != text.size()) text = std::string(trimmed);
    return;
  }
  std::string joined;
  joined.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    appendJoined(joined, std::string_view(text).substr(at, end - at));
    at = end + 1;
  }
  text = std::move(joined);
}

bool sameLettersIgnoringCase(std::string_view a, std::string_view b) {
  // Texts of different lengths never match; bytes outside ASCII letters must be equal as they are.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace coword
