/*
 * Reads a tab-separated thesaurus file into entries and applies them to document text. The
 * constructor indexes each label once, and the first line of a label wins. Labels with a
 * replacement are indexed by their first word or first byte; labels without one are kept as stored
 * words for removes(). applyTo scans the text, records at each place the longest label that
 * matches, and keeps the longest of overlapping matches. It then rebuilds the text with the
 * replacements in place, and gives the text back unchanged when nothing matches.
 */
#include "prepare/thesaurus.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "base/utf8_text.h"
#include "corpus/line_preparation.h"
#include "corpus/single_byte_text.h"
#include "prepare/term_identity.h"

namespace coword {
namespace {

// Only ASCII letters are folded; bytes of UTF-8 characters pass unchanged, so non-ASCII letters
// match only in the same case.
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSpacing(char c) { return c == ' ' || c == '\t'; }

// Letters, digits, every byte of a character beyond ASCII, and the hyphen
// and apostrophe inside a word: the analysis deletes those two, so
// "co-word" is one word and no label "word" is found in it.
bool isWordByte(char c) {
  // The underscore counts too, and the unsigned cast makes every byte from 0x80 up count, whatever
  // the signedness of char.
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         byte >= 0x80 || c == '-' || c == '\'' || c == '_';
}

std::string_view withoutSpacing(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot fail here, since a non-blank byte was found.
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// An `at` on a non-word byte returns itself, giving an empty word.
std::size_t wordEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && isWordByte(text[at])) ++at;
  return at;
}

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerCase);
  return lower;
}

// Where the label ends when it is found at `at`, or npos: letters compared
// ignoring ASCII case, other bytes exactly, a run of blanks or tabs in the
// label matching any such run in the text, and no word going on after it.
std::size_t labelEnd(std::string_view text, std::size_t at, std::string_view label) {
  std::size_t k = 0;
  while (k < label.size()) {
    // A blank run in the label needs at least one blank or tab in the text, then both runs are
    // skipped whole: "data base" matches "data", a tab and two spaces, then "base".
    if (isSpacing(label[k])) {
      if (at >= text.size() || !isSpacing(text[at])) return std::string_view::npos;
      while (k < label.size() && isSpacing(label[k])) ++k;
      while (at < text.size() && isSpacing(text[at])) ++at;
      continue;
    }
    if (at >= text.size() || lowerCase(text[at]) != lowerCase(label[k])) return std::string_view::npos;
    ++at;
    ++k;
  }
  // Only a label ending in a word byte must end at a word boundary: "net" is not found in
  // "network". A label ending in "." may be followed by anything. The label must not be empty.
  if (isWordByte(label.back()) && at < text.size() && isWordByte(text[at])) return std::string_view::npos;
  return at;
}

// A label found in the text: bytes start up to end are replaced by the entry's replacement.
struct Match {
  std::size_t start = 0;
  std::size_t end = 0;
  std::uint32_t entry = 0;
};

}  // namespace

struct Thesaurus::Index {
  // Entries with a replacement, longest label first: by the lower-cased first
  // word of the label, or by the first byte of a label that does not begin
  // with a word.
  std::unordered_map<std::string, std::vector<std::uint32_t>> byFirstWord;
  // Indexed by the label's first byte read as unsigned, 0 to 255.
  std::array<std::vector<std::uint32_t>, 256> byFirstByte;
  // In bytes; a text word longer than this cannot start any label.
  std::size_t longestFirstWord = 0;
  std::unordered_set<std::string> removedWords;  // stored words of the labels without a replacement
};

Thesaurus::Thesaurus(std::vector<ThesaurusEntry> entries) : entries_(std::move(entries)) {
  // Without entries index_ stays null, and removes and applyTo return at once.
  if (entries_.empty()) return;
  auto index = std::make_shared<Index>();
  std::unordered_set<std::string> seen;
  for (std::uint32_t e = 0; e < entries_.size(); ++e) {
    const std::string& label = entries_[e].label;
    // Repeats are found ignoring ASCII case, so "AI" after "ai" is skipped.
    if (label.empty() || !seen.insert(lowerCased(label)).second) continue;  // the first line of a label counts
    if (entries_[e].replacement.empty()) {
      // A label without a replacement is kept only as its analysis word; it is never applied to
      // text.
      index->removedWords.insert(analysisWordOf(label));
    } else if (isWordByte(label.front())) {
      const std::size_t end = wordEnd(label, 0);
      index->byFirstWord[lowerCased(std::string_view(label).substr(0, end))].push_back(e);
      index->longestFirstWord = std::max(index->longestFirstWord, end);
    } else {
      // Tried at every non-word byte of the text equal to the label's first byte.
      index->byFirstByte[static_cast<unsigned char>(label.front())].push_back(e);
    }
  }
  const auto longestFirst = [&](std::uint32_t a, std::uint32_t b) {
    return entries_[a].label.size() > entries_[b].label.size();
  };
  // stable_sort keeps file order among labels of equal length, so tryLabels takes the longest
  // label and, among equals, the earliest.
  for (auto& [word, list] : index->byFirstWord) std::stable_sort(list.begin(), list.end(), longestFirst);
  for (auto& list : index->byFirstByte) std::stable_sort(list.begin(), list.end(), longestFirst);
  index_ = std::move(index);
}

bool Thesaurus::empty() const { return entries_.empty(); }

// Compares analysis words, so any spelling the analysis stores the same way as a removed label is
// removed too.
bool Thesaurus::removes(std::string_view term) const {
  return index_ != nullptr && index_->removedWords.contains(analysisWordOf(term));
}

std::string Thesaurus::applyTo(std::string_view text) const {
  // With no index, or an index holding only removed labels, there is nothing to replace.
  if (index_ == nullptr || (index_->byFirstWord.empty() &&
                            std::all_of(index_->byFirstByte.begin(), index_->byFirstByte.end(),
                                        [](const auto& list) { return list.empty(); }))) {
    return std::string(text);
  }
  // The longest label found at each place.
  std::vector<Match> found;
  std::string key;
  // The lists run longest first, so the first label that matches is the longest at that place; at
  // most one match is recorded per place.
  const auto tryLabels = [&](std::size_t at, const std::vector<std::uint32_t>& entries) {
    for (const std::uint32_t e : entries) {
      const std::size_t end = labelEnd(text, at, entries_[e].label);
      if (end == std::string_view::npos) continue;
      found.push_back(Match{at, end, e});
      return;
    }
  };
  // Positions inside a word are never tried, because `at` jumps to the word's end, so no label is
  // found starting inside "coword".
  for (std::size_t at = 0; at < text.size();) {
    if (!isWordByte(text[at])) {
      tryLabels(at, index_->byFirstByte[static_cast<unsigned char>(text[at])]);
      ++at;
      continue;
    }
    const std::size_t end = wordEnd(text, at);
    // If the longest first word is "network" (7 bytes), "networking" (10) is never looked up.
    if (end - at <= index_->longestFirstWord) {
      key.assign(text.substr(at, end - at));
      std::transform(key.begin(), key.end(), key.begin(), lowerCase);
      const auto labels = index_->byFirstWord.find(key);
      if (labels != index_->byFirstWord.end()) tryLabels(at, labels->second);
    }
    at = end;
  }
  if (found.empty()) return std::string(text);

  // Where labels overlap, the longest is replaced (the leftmost of equals).
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Longest match first; stable_sort keeps ties in text order, so the leftmost of equal lengths
  // wins.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return found[a].end - found[a].start > found[b].end - found[b].start;
  });
  // One flag per text byte. Over "neural network model", the longer "neural network" (14) claims
  // its bytes first, so "network model" (13) overlaps them and is dropped whole.
  std::vector<bool> covered(text.size(), false);
  std::vector<Match> replaced;
  for (const std::size_t i : order) {
    const Match& match = found[i];
    if (std::any_of(covered.begin() + static_cast<std::ptrdiff_t>(match.start),
                    covered.begin() + static_cast<std::ptrdiff_t>(match.end), [](bool b) { return b; })) {
      continue;
    }
    std::fill(covered.begin() + static_cast<std::ptrdiff_t>(match.start),
              covered.begin() + static_cast<std::ptrdiff_t>(match.end), true);
    replaced.push_back(match);
  }
  // Back to text order, so the output is built in one forward copy.
  std::sort(replaced.begin(), replaced.end(), [](const Match& a, const Match& b) { return a.start < b.start; });
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  // Copies the unmatched bytes before each match, then its replacement; kept matches never
  // overlap, so copied never passes match.start.
  for (const Match& match : replaced) {
    out.append(text.substr(copied, match.start - copied));
    out.append(entries_[match.entry].replacement);
    copied = match.end;
  }
  out.append(text.substr(copied));
  return out;
}

namespace {

// Only the first field is compared, trimmed and lower-cased, so "Label" or " LABEL " passes
// whatever follows the tab.
bool isHeader(std::string_view line) {
  return lowerCased(withoutSpacing(line.substr(0, line.find('\t')))) == "label";
}

std::string lineNamed(std::size_t number) { return "line " + std::to_string(number); }

}  // namespace

ThesaurusReading readThesaurus(std::string_view bytes) {
  ThesaurusReading reading;
  bool headerRead = false;
  std::size_t number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view read = bytes.substr(at, end - at);
    // Moving past the last byte ends the loop; a final line without LF is still read.
    at = end + 1;
    // Only the first line can carry a byte order mark.
    if (++number == 1) read = withoutByteOrderMark(read);
    if (read.ends_with('\r')) read.remove_suffix(1);
    // A line that is not well-formed UTF-8 is converted as single-byte text, line by line, so one
    // file may mix the two.
    const std::string line = isWellFormedUtf8(read) ? std::string(read) : utf8OfSingleByteText(read);
    // Blank lines are skipped anywhere, also before the header, but they still count toward the
    // line numbers in errors.
    if (withoutSpacing(line).empty()) continue;
    if (!headerRead) {
      // The first non-blank line must be the header, or reading stops with no entries.
      if (!isHeader(line)) {
        reading.error = lineNamed(number) + " is not the header \"label<TAB>replace by\"";
        return reading;
      }
      headerRead = true;
      continue;
    }
    const std::size_t tab = line.find('\t');
    // Every error stops reading at once; the entries read so far stay in reading.entries next to
    // the error.
    if (tab == std::string::npos) {
      reading.error = lineNamed(number) + " has no tab between the label and its replacement";
      return reading;
    }
    ThesaurusEntry entry;
    entry.label = withoutSpacing(std::string_view(line).substr(0, tab));
    const std::string_view rest = std::string_view(line).substr(tab + 1);
    // Anything after a second tab is ignored; an empty replacement makes the label a removal.
    entry.replacement = withoutSpacing(rest.substr(0, rest.find('\t')));
    if (entry.label.empty()) {
      reading.error = lineNamed(number) + " has no label before its tab";
      return reading;
    }
    reading.entries.push_back(std::move(entry));
  }
  return reading;
}

}  // namespace coword
