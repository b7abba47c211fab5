/*
 * Turns each document's lines into spelling numbers and breaks in document_, blanks out
 * boilerplate phrases, then appends the runs of candidate words to spellings_ and updates the
 * per-word counts. Spellings and their normalised words are interned separately. Each per-spelling
 * and per-word vector grows in step with its interning and is indexed by the same number.
 */
#include "prepare/word_runs.h"

#include <algorithm>

#include "base/trailing_blanks.h"
#include "corpus/term_normalization.h"

namespace coword {
namespace {

bool holdsLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

WordRuns::WordRuns(const StopwordSet& stopwords) : stopwords_(stopwords) {
  // Must come first so that the empty spelling gets number 0, which is kSeparator.
  spellingNumber("");  // kSeparator
  for (const std::vector<std::string>& phrase : stopwords.boilerplateWords()) {
    std::vector<std::uint32_t> numbers;
    for (const std::string& word : phrase) numbers.push_back(wordNumber(word));
    if (numbers.empty()) continue;
    wordFlags_[numbers.front()] |= kStartsBoilerplate;
    boilerplate_[numbers.front()].push_back(std::move(numbers));
  }
  // Longest first, so a longer phrase wins over a shorter one with the same first word;
  // stable_sort keeps the stopword set's order among equal lengths.
  for (auto& [first, phrases] : boilerplate_) {
    std::stable_sort(phrases.begin(), phrases.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
  }
}

std::uint32_t WordRuns::wordNumber(std::string_view normalised) {
  const std::uint32_t word = words_.idOf(normalised);
  // A known word's number is below the vectors' size; a new word's number equals it, so the
  // push_backs below give the new word its slots.
  if (word < wordFlags_.size()) return word;
  std::uint8_t flags = 0;
  if (holdsLetter(normalised) && normalised.find(' ') == std::string_view::npos) flags |= kCandidateWord;
  if (stopwords_.isStopword(normalised)) flags |= kStopword;
  wordFlags_.push_back(flags);
  wordDocuments_.push_back(0);
  wordOccurrences_.push_back(0);
  wordLastDocument_.push_back(0);
  wordSpellings_.push_back(0);
  return word;
}

std::uint32_t WordRuns::spellingNumber(std::string_view spelling) {
  const std::uint32_t number = spellingTexts_.idOf(spelling);
  if (number < wordOfSpelling_.size()) return number;
  normalizeTermInto(preparation_.prepared(spelling), normalised_);
  const std::uint32_t word = wordNumber(withoutBlanks(normalised_));
  wordOfSpelling_.push_back(word);
  ++wordSpellings_[word];
  spellingOccurrences_.push_back(0);
  return number;
}

void WordRuns::readLine(std::string_view line) {
  splitLineWords(line, lineWords_);
  for (const LineWord& word : lineWords_) {
    if (word.breakBefore) document_.push_back(kBreak);
    document_.push_back(spellingNumber(word.spelling));
    if (word.breakAfter) document_.push_back(kBreak);
  }
  document_.push_back(kBreak);
}

// Where a boilerplate phrase that starts at `at` ends, or `at` when it does
// not start there. Punctuation and line ends inside the phrase are passed
// over ("Taylor & Francis", "Elsevier B.V.").
std::size_t WordRuns::boilerplateEnd(std::size_t at, const std::vector<std::uint32_t>& phrase) const {
  const std::uint32_t emptyWord = wordOf(kSeparator);
  std::size_t next = at;
  for (const std::uint32_t word : phrase) {
    while (next < document_.size() &&
           (document_[next] == kBreak || wordOf(document_[next]) == emptyWord)) {
      ++next;
    }
    if (next == document_.size() || wordOf(document_[next]) != word) return at;
    ++next;
  }
  return next;
}

void WordRuns::removeBoilerplate() {
  for (std::size_t at = 0; at < document_.size(); ++at) {
    if (document_[at] == kBreak) continue;
    const std::uint32_t word = wordOf(document_[at]);
    if ((wordFlags_[word] & kStartsBoilerplate) == 0) continue;
    for (const std::vector<std::uint32_t>& phrase : boilerplate_.at(word)) {
      const std::size_t end = boilerplateEnd(at, phrase);
      if (end == at) continue;
      // Overwriting with kBreak ends the run at the phrase, so no term spans it; at = end - 1
      // resumes just after the phrase once the loop increments.
      std::fill(document_.begin() + static_cast<std::ptrdiff_t>(at),
                document_.begin() + static_cast<std::ptrdiff_t>(end), kBreak);
      at = end - 1;
      break;
    }
  }
}

void WordRuns::appendDocumentRuns() {
  // documents() is 0 before the first document, so numbers start at 1, and wordLastDocument_'s
  // initial 0 means no document yet.
  const auto documentNumber = static_cast<std::uint32_t>(documents() + 1);
  for (const std::uint32_t spelling : document_) {
    const std::uint32_t word = spelling == kBreak ? wordOf(kSeparator) : wordOf(spelling);
    if (!isCandidateWord(word)) {
      // Breaks and non-candidate words collapse into one kSeparator; spellings_ always holds at
      // least its leading separator, so back() is valid.
      if (spellings_.back() != kSeparator) spellings_.push_back(kSeparator);
      continue;
    }
    spellings_.push_back(spelling);
    ++spellingOccurrences_[spelling];
    ++wordOccurrences_[word];
    if (wordLastDocument_[word] != documentNumber) {
      wordLastDocument_[word] = documentNumber;
      ++wordDocuments_[word];
    }
  }
  if (spellings_.back() != kSeparator) spellings_.push_back(kSeparator);
  documentEnds_.push_back(spellings_.size());
}

void WordRuns::addDocument(std::string_view text) {
  document_.clear();
  std::size_t at = 0;
  // The <= lets a text ending in a line feed, or an empty text, read one last empty line, which
  // only adds a kBreak.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    readLine(text.substr(at, end - at));
    at = end + 1;
  }
  removeBoilerplate();
  appendDocumentRuns();
}

std::vector<std::uint32_t> WordRuns::mostFrequentSpellings() const {
  std::vector<std::uint32_t> best(wordCount(), kSeparator);
  for (std::uint32_t spelling = 1; spelling < wordOfSpelling_.size(); ++spelling) {
    std::uint32_t& held = best[wordOf(spelling)];
    // Spellings are numbered in first-seen order and the comparison is strict, so ties keep the
    // earlier spelling; spelling 0 is skipped, and a word never seen in text keeps kSeparator.
    if (held == kSeparator || spellingOccurrences_[spelling] > spellingOccurrences_[held]) held = spelling;
  }
  return best;
}

}  // namespace coword
