// The suggested words counted over the written documents exactly as the
// analysis counts them: each line prepared and normalised by the corpus
// code, and the stored words found between blanks by its counter. Whatever
// the candidate counting thought, a word this finds in no document would stop
// the analysis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prepare/term_suggestion.h"

namespace coword {

struct AnalysisCount {
  std::int64_t documents = 0;
  std::int64_t occurrences = 0;
};

// One count for each stored word, in their order.
std::vector<AnalysisCount> countAsTheAnalysis(const std::vector<std::string>& storedWords,
                                              const DocumentRereading& documents);

}  // namespace coword
