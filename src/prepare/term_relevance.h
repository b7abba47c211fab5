// How much a term says about a field: the Kullback-Leibler divergence of the
// distribution of its document co-occurrences over the other terms from the
// distribution of all terms' co-occurrences. A general word ("results")
// co-occurs with everything about as often as everything does and scores
// near 0; a term whose co-occurrences gather on a few others scores high.
#pragma once

#include <cstdint>
#include <vector>

#include "prepare/candidate_counts.h"

namespace coword {

inline constexpr std::uint32_t kUnranked = 0xFFFFFFFFu;

// The relevance of each of `termCount` terms. `termOfCandidate` gives each
// candidate of the document lists its term (below `termCount`) or kUnranked.
// A term that co-occurs with no other scores 0. The co-occurrence counts take
// termCount^2 4-byte cells, so the caller keeps termCount to a few thousand.
std::vector<double> termRelevance(const DocumentTerms& documents,
                                  const std::vector<std::uint32_t>& termOfCandidate, std::size_t termCount);

}  // namespace coword
