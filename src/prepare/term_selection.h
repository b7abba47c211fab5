// From counted candidates to the suggested word list: what rules a candidate
// out, the relevance ranking, and the final check with the analysis's own
// counting, which replaces a suggested term it does not find by the next best.
#pragma once

#include <cstdint>

#include "prepare/candidate_counts.h"
#include "prepare/stopword_set.h"
#include "prepare/term_suggestion.h"
#include "prepare/thesaurus.h"

namespace coword {

struct SelectionRules {
  std::int64_t minimumDocuments = 5;
  std::int64_t termCount = 250;
  const StopwordSet& stopwords;
  const Thesaurus& thesaurus;
};

// The candidates as terms.csv lists them: the kept terms best first with the
// analysis's figures, then the others by documents and term.
std::vector<TermCandidate> selectTerms(CandidateCounts counts, const SelectionRules& rules,
                                       const DocumentRereading& documents);

}  // namespace coword
