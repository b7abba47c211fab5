#include "prepare/term_relevance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace coword {
namespace {

DocumentTerms documentsOf(const std::vector<std::vector<std::uint32_t>>& lists) {
  DocumentTerms documents;
  for (const auto& list : lists) {
    for (const std::uint32_t term : list) documents.add(term);
    documents.endDocument();
  }
  return documents;
}

// Terms 0 and 1 always come together, as do 2 and 3; term 4 ("results")
// comes with all of them.
TEST(TermRelevance, AConcentratedTermScoresAboveAGeneralWord) {
  const DocumentTerms documents = documentsOf({{0, 1, 4}, {0, 1, 4}, {2, 3, 4}, {2, 3, 4}, {0, 1}, {3, 2}});
  const std::vector<double> relevance = termRelevance(documents, {0, 1, 2, 3, 4}, 5);
  for (std::size_t term = 0; term < 4; ++term) EXPECT_GT(relevance[term], relevance[4] + 0.1) << term;
  EXPECT_NEAR(relevance[0], relevance[2], 1e-12);  // the two pairs are alike
}

TEST(TermRelevance, IsTheDivergenceFromTheOverallDistribution) {
  // Co-occurrences: 0-1 twice, 0-2 once. Totals: s0 = 3, s1 = 2, s2 = 1; all 6.
  const DocumentTerms documents = documentsOf({{0, 1}, {1, 0}, {2, 0}, {3}});
  const std::vector<double> relevance = termRelevance(documents, {0, 1, 2, kUnranked}, 3);
  const double s = 6;
  EXPECT_NEAR(relevance[0], 2.0 / 3 * std::log((2.0 / 3) / (2 / s)) + 1.0 / 3 * std::log((1.0 / 3) / (1 / s)),
              1e-12);
  EXPECT_NEAR(relevance[1], std::log(1 / (3 / s)), 1e-12);
  EXPECT_NEAR(relevance[2], std::log(1 / (3 / s)), 1e-12);
}

TEST(TermRelevance, ATermWithNoCoOccurrenceScoresZero) {
  const std::vector<double> relevance = termRelevance(documentsOf({{0}, {1}}), {0, 1}, 2);
  EXPECT_EQ(relevance, (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace coword
