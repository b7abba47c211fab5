// The word file of a period: the user's word file with only the lines whose
// word occurs in the period's documents, so that a word the period lacks
// does not stop its analysis. Lines are kept as written, in their order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// A line of the word file with what the analysis makes of it.
struct WordFileEntry {
  std::string line;        // as written, without its line end
  std::string storedWord;  // the word list's word; empty when the line gives none
  std::string spelling;    // as the run's labels and themes.csv show it
};

// Every line of a word file's bytes (CR LF, LF or CR line ends, a UTF-8 byte
// order mark before the first).
std::vector<WordFileEntry> wordFileEntries(std::string_view bytes);

// The distinct stored words of the entries, in their order.
std::vector<std::string> distinctStoredWords(const std::vector<WordFileEntry>& entries);

// The word file of a period, CR LF line ends: the lines whose stored word is
// one of `occurring`.
std::string periodWordFile(const std::vector<WordFileEntry>& entries,
                           const std::vector<std::string>& occurring);

}  // namespace coword
