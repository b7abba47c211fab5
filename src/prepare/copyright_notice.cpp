#include "prepare/copyright_notice.h"

#include <cctype>
#include <cstddef>

namespace coword {
namespace {

// A notice is no longer than this; "All rights reserved." further on belongs
// to something else.
constexpr std::size_t kLongestNotice = 400;

constexpr std::string_view kCopyrightSign = "\xC2\xA9";  // ©
constexpr std::string_view kAllRightsReserved = "all rights reserved";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

std::size_t findIgnoringCase(std::string_view text, std::size_t from, std::string_view lower) {
  for (std::size_t at = from; at + lower.size() <= text.size(); ++at) {
    if (startsWithIgnoringCase(text, at, lower)) return at;
  }
  return std::string_view::npos;
}

// Whether a sentence may start at `at`: the abstract's start, or blanks after
// a full stop, question or exclamation mark.
bool startsSentence(std::string_view text, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && isBlank(text[before - 1])) --before;
  if (before == 0) return true;
  if (before == at) return false;
  const char mark = text[before - 1];
  return mark == '.' || mark == '?' || mark == '!';
}

bool startsWithYear(std::string_view text, std::size_t at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  for (int digit = 0; digit < 4; ++digit, ++at) {
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
  }
  return true;
}

// The word, and not the start of a longer one ("Copyrighted").
bool startsWithWord(std::string_view text, std::size_t at, std::string_view lower) {
  if (!startsWithIgnoringCase(text, at, lower)) return false;
  const std::size_t after = at + lower.size();
  return after == text.size() || !std::isalpha(static_cast<unsigned char>(text[after]));
}

// The first bytes of the openings below, in either case: every other byte
// is passed over at once.
bool mayOpenNotice(char c) {
  switch (c) {
    case '\xC2': case 'c': case 'C': case 'p': case 'P': case '(': case 'a': case 'A':
      return true;
    default:
      return false;
  }
}

bool opensNotice(std::string_view text, std::size_t at) {
  if (!mayOpenNotice(text[at])) return false;
  if (text.substr(at, kCopyrightSign.size()) == kCopyrightSign) return true;
  if (startsWithWord(text, at, "copyright")) return true;
  if (startsWithWord(text, at, "published by")) return true;
  if (startsWithIgnoringCase(text, at, "(c)")) return startsWithYear(text, at + 3);
  return startsWithIgnoringCase(text, at, kAllRightsReserved);
}

// After the full stop that ends the sentence begun at `from`: one followed by
// blanks and a capital letter, or the abstract's end.
std::size_t sentenceEnd(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] != '.' && text[at] != '?' && text[at] != '!') continue;
    std::size_t next = at + 1;
    if (next < text.size() && !isBlank(text[next])) continue;
    while (next < text.size() && isBlank(text[next])) ++next;
    if (next == text.size() || std::isupper(static_cast<unsigned char>(text[next]))) return at + 1;
  }
  return text.size();
}

std::size_t noticeEnd(std::string_view text, std::size_t start) {
  const std::size_t reserved = findIgnoringCase(text, start, kAllRightsReserved);
  if (reserved != std::string_view::npos && reserved - start <= kLongestNotice) {
    std::size_t end = reserved + kAllRightsReserved.size();
    if (end < text.size() && text[end] == '.') ++end;
    return end;
  }
  return sentenceEnd(text, start);
}

void appendWithOneBlank(std::string& out, std::string_view part) {
  while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
  while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
  if (part.empty()) return;
  if (!out.empty()) out.push_back(' ');
  out.append(part);
}

}  // namespace

std::string withoutCopyrightNotices(std::string_view abstract) {
  std::string kept;
  kept.reserve(abstract.size());
  std::size_t copied = 0;
  for (std::size_t at = 0; at < abstract.size(); ++at) {
    // Most bytes stand inside a word, which no sentence starts in: that look
    // back is cheaper than matching the openings.
    if (!startsSentence(abstract, at) || !opensNotice(abstract, at)) continue;
    appendWithOneBlank(kept, abstract.substr(copied, at - copied));
    copied = noticeEnd(abstract, at);
    at = copied - 1;
  }
  if (copied == 0) return std::string(abstract);
  appendWithOneBlank(kept, abstract.substr(copied));
  return kept;
}

}  // namespace coword
