#include "prepare/background_term_counting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/texts_rereading.h"

namespace coword {
namespace {

using Texts = std::vector<std::string>;

// Enough documents for several batches and a last one left part full, with
// words whose kept spelling depends on the order the documents come in: each
// is spelt two ways equally often, and the first spelling seen wins a tie.
Texts orderSensitiveCorpus() {
  const char* words[][2] = {{"Network", "network"}, {"graph", "Graph"},   {"Cluster", "cluster"},
                            {"theme", "Theme"},     {"Citation", "citation"}, {"journal", "Journal"}};
  Texts texts;
  for (int document = 0; document < 1300; ++document) {
    std::string text;
    for (int word = 0; word < 6; ++word) {
      if ((document + word) % 3 == 0) continue;
      const int spelling = (document / 7 + word) % 2;
      text += words[word][spelling];
      text += word % 2 == 0 ? " analysis, " : " model. ";
    }
    text += "\r\nkeyword line " + std::to_string(document % 40) + "\r\n";
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> rows(const TermSuggestion& suggestion) {
  std::vector<std::string> listed;
  for (const TermCandidate& c : suggestion.candidates) {
    listed.push_back(c.term + "," + std::to_string(c.documents) + "," + std::to_string(c.occurrences) + "," +
                     std::to_string(c.relevance) + "," + (c.kept ? "kept" : c.reason));
  }
  return listed;
}

std::vector<std::string> rowsFedInPlace(const Texts& texts) {
  const Thesaurus thesaurus;
  TermSuggester suggester(TermSuggestionSettings{}, thesaurus);
  for (const std::string& text : texts) suggester.addDocument(text, {});
  return rows(suggester.finish(testing::rereadingOf(texts)));
}

// The rows suggested after the texts went through the background counting,
// ended by finish() or, as a failed or stopped prepare ends it, by its
// destruction alone.
std::vector<std::string> rowsFedInBackground(const Texts& texts, bool finished) {
  const Thesaurus thesaurus;
  TermSuggester suggester(TermSuggestionSettings{}, thesaurus);
  {
    BackgroundTermCounting counting(suggester);
    for (std::string text : texts) counting.addDocument(std::move(text), {});
    if (finished) counting.finish();
  }
  return rows(suggester.finish(testing::rereadingOf(texts)));
}

TEST(BackgroundTermCounting, SuggestsExactlyWhatTheSuggesterFedInPlaceSuggests) {
  const Texts texts = orderSensitiveCorpus();
  const std::vector<std::string> expected = rowsFedInPlace(texts);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(rowsFedInBackground(texts, true), expected);
}

// A prepare that fails or stops ends the counting without finish(): what
// was handed over is still counted, and the thread ends.
TEST(BackgroundTermCounting, EndedWithoutFinishItCountsWhatWasHandedOver) {
  const Texts texts = orderSensitiveCorpus();
  EXPECT_EQ(rowsFedInBackground(texts, false), rowsFedInPlace(texts));
}

}  // namespace
}  // namespace coword
