#include "prepare/analysis_counting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/texts_rereading.h"

namespace coword {
namespace {

// Document k holds "Alpha" k % 3 times, in its own spellings, and the
// phrase "beta gamma" on a line of its own when k is a multiple of 5.
std::string documentText(std::size_t k) {
  std::string text = "Title of the paper\r\n";
  for (std::size_t i = 0; i < k % 3; ++i) text += i == 0 ? "the ALPHA, " : "(alpha) ";
  text += "\r\n";
  if (k % 5 == 0) text += "Beta gamma.\n";
  return text;
}

// Counts over `documents` documents: more than one thread shares a large
// corpus, and their sums must be what one pass gives.
void expectCountsOf(std::size_t documents) {
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < documents; ++k) texts.push_back(documentText(k));
  const std::vector<AnalysisCount> counts =
      countAsTheAnalysis({"ALPHA", "BETA GAMMA", "DELTA"}, testing::rereadingOf(texts));
  ASSERT_EQ(counts.size(), 3u);
  std::int64_t alphaDocuments = 0, alphaOccurrences = 0, phraseDocuments = 0;
  for (std::size_t k = 0; k < documents; ++k) {
    alphaDocuments += k % 3 > 0 ? 1 : 0;
    alphaOccurrences += static_cast<std::int64_t>(k % 3);
    phraseDocuments += k % 5 == 0 ? 1 : 0;
  }
  EXPECT_EQ(counts[0].documents, alphaDocuments) << documents;
  EXPECT_EQ(counts[0].occurrences, alphaOccurrences) << documents;
  EXPECT_EQ(counts[1].documents, phraseDocuments) << documents;
  EXPECT_EQ(counts[1].occurrences, phraseDocuments) << documents;
  EXPECT_EQ(counts[2].documents, 0) << documents;
}

TEST(AnalysisCounting, CountsEveryDocumentOnceWhetherOneThreadOrTwoRead) {
  for (const std::size_t documents : {1u, 7u, 4095u, 4096u, 9001u}) expectCountsOf(documents);
}

}  // namespace
}  // namespace coword
