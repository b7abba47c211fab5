// The suggested word list of `coword prepare`: candidate terms from the
// documents' text (or their keyword fields), counted by the documents they
// occur in, ranked by relevance, and checked with the analysis's own counting,
// so that every suggested term occurs when the analysis counts it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "prepare/thesaurus.h"

namespace coword {

enum class TermSource { Text, Keywords };

struct TermSuggestionSettings {
  TermSource source = TermSource::Text;
  // Documents a term must occur in; 0 asks for the default (5, or fewer for
  // small corpora).
  std::int64_t minimumDocuments = 0;
  std::int64_t termCount = 250;  // at most 1023
  std::vector<std::string> extraStopwords;  // --stopwords FILE, one a line
};

// One candidate as terms.csv shows it.
struct TermCandidate {
  std::string term;  // the most frequent spelling
  std::int64_t documents = 0;
  std::int64_t occurrences = 0;
  double relevance = 0;
  bool kept = false;
  std::string reason;  // why it was not kept; empty when kept
};

struct TermSuggestion {
  // Kept terms first, best first; then the others.
  std::vector<TermCandidate> candidates;
  std::int64_t minimumDocuments = 0;  // the one applied
  bool minimumLowered = false;        // fewer than 5 for a small corpus
  std::int64_t keptCount() const;
};

// The written documents read again: `readRange(first, end, read)` hands the
// whole text of documents first to end - 1 (numbered from 0) to `read`, in
// document order. Two ranges may be read at once, from two threads.
struct DocumentRereading {
  std::size_t documents = 0;
  std::function<void(std::size_t first, std::size_t end,
                     const std::function<void(std::string_view documentText)>& read)>
      readRange;
};

class TermSuggester {
 public:
  TermSuggester(TermSuggestionSettings settings, const Thesaurus& thesaurus);
  ~TermSuggester();

  // One document, in order: the text written to its file (after the
  // thesaurus) and the record's keyword fields.
  void addDocument(std::string_view documentText, const std::vector<std::string>& keywords);
  // Ranks the candidates and checks the best with the analysis's counting
  // over the documents as written.
  TermSuggestion finish(const DocumentRereading& documents);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace coword
