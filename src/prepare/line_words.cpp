#include "prepare/line_words.h"

#include <array>

namespace coword {
namespace {

constexpr std::array<std::string_view, 8> kOpeners = {
    "(", "[", "{", "\"", "'",
    "\xE2\x80\x9C",  // left double quotation mark
    "\xE2\x80\x98",  // left single quotation mark
    "\xC2\xAB"};      // left guillemet
constexpr std::array<std::string_view, 16> kClosers = {
    ",", ".", ";", ":", "!", "?", ")", "]", "}", "\"", "'",
    "\xE2\x80\x9D",  // right double quotation mark
    "\xE2\x80\x99",  // right single quotation mark
    "\xC2\xBB",      // right guillemet
    "\xE2\x80\xA6",  // ellipsis
    "`"};

// The blanks of the line preparation: blank, tab, / \ |, the no-break
// space, and the dashes U+2012 to U+2015.
std::size_t separatorLength(std::string_view line, std::size_t at) {
  const char c = line[at];
  if (c == ' ' || c == '\t' || c == '/' || c == '\\' || c == '|' || c == '\r') return 1;
  if (c == '\xC2' && at + 1 < line.size() && line[at + 1] == '\xA0') return 2;
  if (c == '\xE2' && at + 2 < line.size() && line[at + 1] == '\x80' && line[at + 2] >= '\x92' &&
      line[at + 2] <= '\x95') {
    return 3;
  }
  return 0;
}

bool isBlankAt(std::string_view line, std::size_t at) {
  return at >= line.size() || line[at] == ' ' || line[at] == '\t';
}

// A dash with a blank beside it stands between two clauses; one between two
// letters ("Smith–Waterman") only joins words.
bool isStandAloneDash(std::string_view line, std::size_t at, std::size_t length) {
  return length == 3 && (at == 0 || isBlankAt(line, at - 1) || isBlankAt(line, at + length));
}

// Whether some mark begins (or ends) with the byte: most words begin and end
// with a letter, and are passed over without a comparison with every mark.
template <std::size_t N, typename ByteOfMark>
constexpr std::array<bool, 256> bytesOfMarks(const std::array<std::string_view, N>& marks, ByteOfMark byteOf) {
  std::array<bool, 256> holds{};
  for (const std::string_view mark : marks) holds[static_cast<unsigned char>(byteOf(mark))] = true;
  return holds;
}

constexpr auto kOpenerFirstBytes = bytesOfMarks(kOpeners, [](std::string_view mark) { return mark.front(); });
constexpr auto kCloserLastBytes = bytesOfMarks(kClosers, [](std::string_view mark) { return mark.back(); });

// The bytes that may begin a separator (see separatorLength).
constexpr std::array<bool, 256> kSeparatorFirstBytes = [] {
  std::array<bool, 256> starts{};
  for (const char c : {' ', '\t', '/', '\\', '|', '\r', '\xC2', '\xE2'}) starts[static_cast<unsigned char>(c)] = true;
  return starts;
}();

bool maySeparate(char c) { return kSeparatorFirstBytes[static_cast<unsigned char>(c)]; }

template <std::size_t N>
bool strippedFront(std::string_view& word, const std::array<std::string_view, N>& marks,
                   const std::array<bool, 256>& firstBytes) {
  if (word.empty() || !firstBytes[static_cast<unsigned char>(word.front())]) return false;
  bool stripped = false;
  for (bool again = true; again;) {
    again = false;
    for (const std::string_view mark : marks) {
      if (word.starts_with(mark)) {
        word.remove_prefix(mark.size());
        stripped = again = true;
      }
    }
  }
  return stripped;
}

template <std::size_t N>
bool strippedBack(std::string_view& word, const std::array<std::string_view, N>& marks,
                  const std::array<bool, 256>& lastBytes) {
  if (word.empty() || !lastBytes[static_cast<unsigned char>(word.back())]) return false;
  bool stripped = false;
  for (bool again = true; again;) {
    again = false;
    for (const std::string_view mark : marks) {
      if (word.ends_with(mark)) {
        word.remove_suffix(mark.size());
        stripped = again = true;
      }
    }
  }
  return stripped;
}

}  // namespace

void splitLineWords(std::string_view line, std::vector<LineWord>& words) {
  words.clear();
  bool pendingBreak = false;
  std::size_t at = 0;
  while (at < line.size()) {
    if (const std::size_t length = maySeparate(line[at]) ? separatorLength(line, at) : 0; length > 0) {
      if (isStandAloneDash(line, at, length)) pendingBreak = true;
      at += length;
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && (!maySeparate(line[end]) || separatorLength(line, end) == 0)) ++end;
    LineWord word;
    word.spelling = line.substr(at, end - at);
    word.breakBefore = strippedFront(word.spelling, kOpeners, kOpenerFirstBytes) || pendingBreak;
    word.breakAfter = strippedBack(word.spelling, kClosers, kCloserLastBytes);
    words.push_back(word);
    pendingBreak = false;
    at = end;
  }
}

}  // namespace coword
