/*
 * Reads a word file's bytes into one entry per line: the line as written, the word-list word its
 * prepared text yields (kept only when that word is listed) and its spelling. A period's word file
 * is then rebuilt from the entries whose stored word the period has. One LinePreparation is shared
 * by every line of a reading.
 */
#include "evolution/period_word_file.h"

#include <unordered_set>

#include "base/utf8_text.h"
#include "corpus/line_preparation.h"
#include "corpus/word_file_lines.h"
#include "corpus/word_list.h"
#include "prepare/term_identity.h"

namespace coword {
namespace {

WordFileEntry entryOf(std::string_view line, LinePreparation& preparation) {
  WordFileEntry entry;
  entry.line = line;
  // The UTF-8 check decides how both the preparation and the spelling read the line's bytes.
  const bool utf8 = isWellFormedUtf8(line);
  const std::string stored = storedWordOf(preparation.prepared(line, utf8));
  // A word not on the word list leaves storedWord empty, so distinctStoredWords and periodWordFile
  // pass the line over.
  if (isListedWord(stored)) entry.storedWord = stored;
  entry.spelling = spellingOf(line, utf8);
  return entry;
}

}  // namespace

std::vector<WordFileEntry> wordFileEntries(std::string_view bytes) {
  bytes = withoutByteOrderMark(bytes);
  std::vector<WordFileEntry> entries;
  LinePreparation preparation;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    entries.push_back(entryOf(bytes.substr(at, end - at), preparation));
    // CR LF counts as one line end, so "a\r\nb" gives two entries, not an empty one between; a
    // lone CR or LF each end a line, so "a\n\n" gives "a" and "".
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    at = end + 1;
  }
  return entries;
}

std::vector<std::string> distinctStoredWords(const std::vector<WordFileEntry>& entries) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  for (const WordFileEntry& entry : entries) {
    // insert reports false for a word already seen, so only its first occurrence is kept, in entry
    // order.
    if (!entry.storedWord.empty() && seen.insert(entry.storedWord).second) words.push_back(entry.storedWord);
  }
  return words;
}

std::string periodWordFile(const std::vector<WordFileEntry>& entries,
                           const std::vector<std::string>& occurring) {
  const std::unordered_set<std::string> kept(occurring.begin(), occurring.end());
  std::string file;
  for (const WordFileEntry& entry : entries) {
    if (entry.storedWord.empty() || !kept.contains(entry.storedWord)) continue;
    file += entry.line;
    file += "\r\n";
  }
  return file;
}

}  // namespace coword
