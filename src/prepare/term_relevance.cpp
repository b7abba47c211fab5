/*
 * Fills a square table of document co-occurrences in one pass over the document lists. It then
 * sums each term's row into its total and all totals into an overall count. A term's score is the
 * divergence between its shares of co-occurrence and each partner's share of that overall count.
 */
#include "prepare/term_relevance.h"

#include <algorithm>
#include <cmath>

namespace coword {
namespace {

// Document co-occurrences, the upper triangle of a termCount^2 table.
class CoOccurrences {
 public:
  explicit CoOccurrences(std::size_t terms) : terms_(terms), cells_(terms * terms, 0) {}

  // Needs the terms sorted ascending, so that each pair is counted once, in the row of its smaller
  // term; the diagonal is never read.
  void addDocument(const std::vector<std::uint32_t>& sortedTerms) {
    for (std::size_t a = 0; a < sortedTerms.size(); ++a) {
      std::uint32_t* row = cells_.data() + sortedTerms[a] * terms_;
      for (std::size_t b = a + 1; b < sortedTerms.size(); ++b) ++row[sortedTerms[b]];
    }
  }
  // Either order of the two terms reads the same upper-triangle cell.
  std::uint32_t between(std::size_t i, std::size_t j) const {
    return i < j ? cells_[i * terms_ + j] : cells_[j * terms_ + i];
  }

 private:
  std::size_t terms_;
  std::vector<std::uint32_t> cells_;
};

}  // namespace

std::vector<double> termRelevance(const DocumentTerms& documents,
                                  const std::vector<std::uint32_t>& termOfCandidate, std::size_t termCount) {
  CoOccurrences together(termCount);
  std::vector<std::uint32_t> present;
  for (std::size_t document = 0; document < documents.documents(); ++document) {
    present.clear();
    for (const std::uint32_t candidate : documents.of(document)) {
      if (termOfCandidate[candidate] != kUnranked) present.push_back(termOfCandidate[candidate]);
    }
    std::sort(present.begin(), present.end());
    together.addDocument(present);
  }
  std::vector<double> totals(termCount, 0);
  double overall = 0;
  for (std::size_t i = 0; i < termCount; ++i) {
    for (std::size_t j = 0; j < termCount; ++j) {
      if (j != i) totals[i] += together.between(i, j);
    }
    overall += totals[i];
  }
  std::vector<double> relevance(termCount, 0);
  for (std::size_t i = 0; i < termCount; ++i) {
    // A term with no co-occurrences keeps 0 and is never divided by its zero total.
    if (totals[i] == 0) continue;
    for (std::size_t j = 0; j < termCount; ++j) {
      const std::uint32_t count = j == i ? 0 : together.between(i, j);
      if (count == 0) continue;
      const double share = count / totals[i];
      // Say the overall count is 100, a term's total is 10, and it meets term j 5 times: its share
      // is 0.5. If j's total is 10, j's expected share is 0.1, and the pair adds 0.5 × ln 5 ≈
      // 0.80.
      relevance[i] += share * std::log(share / (totals[j] / overall));
    }
  }
  return relevance;
}

}  // namespace coword
