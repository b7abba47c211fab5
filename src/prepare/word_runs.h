// The documents as runs of word numbers: the only form the candidate
// counting keeps of the text, about four bytes a word. A run is the words
// between two breaks (punctuation, a line end, a word that is only digits or
// punctuation, a boilerplate phrase); stopwords stay inside the runs, since a
// term may hold one ("analysis of variance") though it never begins or ends
// with one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corpus/line_preparation.h"
#include "prepare/line_words.h"
#include "prepare/stopword_set.h"
#include "prepare/word_interning.h"

namespace coword {

class WordRuns {
 public:
  // The spelling number between runs; it stands for the empty spelling.
  static constexpr std::uint32_t kSeparator = 0;

  explicit WordRuns(const StopwordSet& stopwords);

  void addDocument(std::string_view text);
  std::size_t documents() const { return documentEnds_.size() - 1; }

  // Spelling numbers, kSeparator between runs; every document ends with one.
  const std::vector<std::uint32_t>& spellings() const { return spellings_; }
  std::size_t documentStart(std::size_t document) const { return documentEnds_[document]; }
  std::size_t documentEnd(std::size_t document) const { return documentEnds_[document + 1]; }

  // A word is what a spelling normalises to: "Networks" and "network" are one.
  std::uint32_t wordOf(std::uint32_t spelling) const { return wordOfSpelling_[spelling]; }
  std::string_view spellingText(std::uint32_t spelling) const { return spellingTexts_.word(spelling); }
  std::size_t wordCount() const { return words_.size(); }
  bool isStopword(std::uint32_t word) const { return (wordFlags_[word] & kStopword) != 0; }
  bool isCandidateWord(std::uint32_t word) const { return (wordFlags_[word] & kCandidateWord) != 0; }
  std::uint32_t documentsOf(std::uint32_t word) const { return wordDocuments_[word]; }
  std::uint32_t occurrencesOf(std::uint32_t word) const { return wordOccurrences_[word]; }
  bool hasOneSpelling(std::uint32_t word) const { return wordSpellings_[word] == 1; }
  // For each word, its most frequent spelling (ties: the first seen).
  std::vector<std::uint32_t> mostFrequentSpellings() const;

 private:
  static constexpr std::uint8_t kCandidateWord = 1;  // holds a letter and no blank
  static constexpr std::uint8_t kStopword = 2;
  static constexpr std::uint8_t kStartsBoilerplate = 4;
  static constexpr std::uint32_t kBreak = 0xFFFFFFFFu;

  std::uint32_t spellingNumber(std::string_view spelling);
  std::uint32_t wordNumber(std::string_view normalised);
  void readLine(std::string_view line);
  void removeBoilerplate();
  std::size_t boilerplateEnd(std::size_t at, const std::vector<std::uint32_t>& phrase) const;
  void appendDocumentRuns();

  const StopwordSet& stopwords_;
  LinePreparation preparation_;
  std::string normalised_;
  WordInterning spellingTexts_;
  WordInterning words_;
  std::vector<std::uint32_t> wordOfSpelling_;
  std::vector<std::uint32_t> spellingOccurrences_;
  std::vector<std::uint8_t> wordFlags_;
  std::vector<std::uint32_t> wordDocuments_;
  std::vector<std::uint32_t> wordOccurrences_;
  std::vector<std::uint32_t> wordLastDocument_;  // document number + 1
  std::vector<std::uint32_t> wordSpellings_;     // how many spellings a word has
  // The boilerplate phrases as words, by their first word, longest first.
  std::unordered_map<std::uint32_t, std::vector<std::vector<std::uint32_t>>> boilerplate_;

  std::vector<LineWord> lineWords_;
  std::vector<std::uint32_t> document_;  // the document being added: spellings and kBreak
  std::vector<std::uint32_t> spellings_ = {kSeparator};
  std::vector<std::size_t> documentEnds_ = {1};
};

}  // namespace coword
