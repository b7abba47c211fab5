// The candidate terms of the records' keyword fields: each keyword one
// candidate, identified by the analysis's stored word of its spelling after
// the thesaurus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prepare/candidate_counts.h"
#include "prepare/thesaurus.h"
#include "prepare/word_interning.h"

namespace coword {

class KeywordCounting {
 public:
  explicit KeywordCounting(const Thesaurus& thesaurus) : thesaurus_(thesaurus) {}

  void addDocument(const std::vector<std::string>& keywords);
  // Lists the keywords in two documents or more (or the minimum, when lower).
  CandidateCounts counted(std::uint32_t minimumDocuments) const;

 private:
  struct Keyword {
    std::vector<std::pair<std::string, std::int64_t>> spellings;  // in the order first seen
    std::int64_t documents = 0;
    std::int64_t occurrences = 0;
    std::size_t lastDocument = 0;  // document number + 1
  };

  void countSpelling(Keyword& keyword, std::string spelling);

  const Thesaurus& thesaurus_;
  WordInterning storedWords_;
  std::vector<Keyword> keywords_;
  DocumentTerms documentKeywords_;  // keyword numbers
};

}  // namespace coword
