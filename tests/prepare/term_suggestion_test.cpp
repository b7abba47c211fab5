/*
 * Tests of TermSuggester, run through suggest(), which adds each document text (with its keyword
 * list, if any) to a suggester and finishes it against a rereading of what the files hold. Each
 * test builds a corpus with repeated() and joined(). It then reads the candidate rows: term, kept
 * flag, documents, occurrences, relevance and the reason a term was dropped. keptTerms, row and
 * isListed are the readers of those rows. The cases cover the applied minimum of documents, the
 * listing order, ranking by relevance, terms the analysis's counting does not find, the
 * 40-character limit, the cap of 1023 terms, keyword candidates under a thesaurus, and the user's
 * stopwords.
 */
#include "prepare/term_suggestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/texts_rereading.h"

namespace coword {
namespace {

using Texts = std::vector<std::string>;

// The suggestion for documents written as `texts` (or as `written`, when the
// files hold something else than what the suggester was given).
TermSuggestion suggest(const Texts& texts, TermSuggestionSettings settings = {}, const Texts* written = nullptr,
                       const std::vector<std::vector<std::string>>& keywords = {},
                       const Thesaurus& thesaurus = Thesaurus()) {
  // settings is taken by value, so moving it into the suggester leaves the caller's copy
  // untouched.
  TermSuggester suggester(std::move(settings), thesaurus);
  // Documents past the end of `keywords` get an empty list, so tests that pass no keywords add
  // every document without any.
  for (std::size_t i = 0; i < texts.size(); ++i) suggester.addDocument(texts[i], i < keywords.size() ? keywords[i] : std::vector<std::string>{});
  // The rereading is of `written` when given, so the figures come from the written files rather
  // than from what was added; the test that counts documents as written relies on this.
  return suggester.finish(testing::rereadingOf(written != nullptr ? *written : texts));
}

// Keeps the order of suggestion.candidates, so comparing the result as a vector also checks that
// order.
std::vector<std::string> keptTerms(const TermSuggestion& suggestion) {
  std::vector<std::string> kept;
  for (const TermCandidate& candidate : suggestion.candidates) {
    if (candidate.kept) kept.push_back(candidate.term);
  }
  return kept;
}

// Matches the term exactly, including case, so "Graph" and "graph" are different rows.
const TermCandidate& row(const TermSuggestion& suggestion, const std::string& term) {
  for (const TermCandidate& candidate : suggestion.candidates) {
    if (candidate.term == term) return candidate;
  }
  // ADD_FAILURE records the failure without ending the test, so a placeholder row is returned and
  // the caller's field checks still run against it.
  static const TermCandidate none = [] {
    TermCandidate missing;
    missing.reason = "<not listed>";
    return missing;
  }();
  ADD_FAILURE() << term << " is not listed";
  return none;
}

bool isListed(const TermSuggestion& suggestion, const std::string& term) {
  return std::any_of(suggestion.candidates.begin(), suggestion.candidates.end(),
                     [&](const TermCandidate& c) { return c.term == term; });
}

// Each copy of the text is one document; a count of 3 gives three identical documents.
Texts repeated(const std::string& text, int times) { return Texts(static_cast<std::size_t>(times), text); }

// Parts are appended in the order given, so document indexes follow the order of the parts.
Texts joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An asked minimum of 0 means the default. Here 200 and 100 documents give 5, not lowered; 60
// gives 3, 10 gives 2 and 1 gives 1, all lowered. An explicit 3 is applied as asked, without
// lowering, even for 10 documents.
TEST(TermSuggestion, TheDefaultMinimumIsFiveDocumentsOrOneInTwentyForASmallCorpus) {
  const struct {
    int documents;
    std::int64_t asked;
    std::int64_t applied;
    bool lowered;
  } cases[] = {
      {200, 0, 5, false}, {100, 0, 5, false}, {60, 0, 3, true},
      {10, 0, 2, true},   {1, 0, 1, true},    {10, 3, 3, false},
  };
  for (const auto& c : cases) {
    TermSuggestionSettings settings;
    settings.minimumDocuments = c.asked;
    // Every document is the same text, so only the number of documents changes between cases.
    const TermSuggestion suggestion = suggest(repeated("graph theory", c.documents), settings);
    EXPECT_EQ(suggestion.minimumDocuments, c.applied) << c.documents;
    EXPECT_EQ(suggestion.minimumLowered, c.lowered) << c.documents;
  }
}

TEST(TermSuggestion, KeepsTermsInTheMinimumOfDocumentsWithTheAnalysisFigures) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 3;
  // Each of the three documents holds Graph three times (Graph, graphs, Graph), hence 9
  // occurrences, and "Graph theory" twice, hence 6. "rare topic" is in only 2 documents, below the
  // minimum of 3.
  const TermSuggestion suggestion =
      suggest(joined({repeated("Graph theory, graphs. Graph theory.", 3), repeated("rare topic", 2)}), settings);
  EXPECT_EQ(keptTerms(suggestion), (Texts{"Graph", "Graph theory"}));
  EXPECT_EQ(suggestion.keptCount(), 2);
  const TermCandidate& graph = row(suggestion, "Graph");  // "graphs" is the same word
  EXPECT_EQ(graph.documents, 3);
  EXPECT_EQ(graph.occurrences, 9);
  const TermCandidate& theory = row(suggestion, "Graph theory");
  EXPECT_EQ(theory.documents, 3);
  EXPECT_EQ(theory.occurrences, 6);
  // A kept row carries an empty reason.
  EXPECT_EQ(theory.reason, "");
  EXPECT_EQ(row(suggestion, "theory").reason, "only inside Graph theory");
  EXPECT_EQ(row(suggestion, "rare").reason, "fewer than 3 documents");
  EXPECT_FALSE(isListed(suggestion, "rare topic"));  // its words are rare: never counted
}

TEST(TermSuggestion, ListsTheKeptTermsFirstThenTheOthersByDocumentsAndTerm) {
  TermSuggestionSettings settings;
  // Documents: beta 6, alpha and gamma 4, delta and epsilon 2; zeta and eta 1, which is below the
  // minimum of 2.
  settings.minimumDocuments = 2;
  const TermSuggestion suggestion =
      suggest(joined({repeated("alpha; beta; gamma", 4), repeated("beta; delta; epsilon", 2), {"zeta; eta"}}), settings);
  std::vector<std::pair<std::string, bool>> listed;
  for (const TermCandidate& c : suggestion.candidates) listed.emplace_back(c.term, c.kept);
  ASSERT_EQ(listed.size(), 5u);  // "zeta" and "eta" are in one document: not listed
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_TRUE(listed[i].second) << listed[i].first;
  // With only two terms asked for, the other three listed rows stay unkept, each with one of the
  // two reasons checked below.
  settings.termCount = 2;
  const TermSuggestion two =
      suggest(joined({repeated("alpha; beta; gamma", 4), repeated("beta; delta; epsilon", 2), {"zeta; eta"}}), settings);
  ASSERT_EQ(two.keptCount(), 2);
  std::vector<std::string> others;
  // Starts at index 2 because the two kept rows come first.
  for (std::size_t i = 2; i < two.candidates.size(); ++i) {
    EXPECT_TRUE(two.candidates[i].reason == "below the best 2" ||
                two.candidates[i].reason == "general: among the least relevant")
        << two.candidates[i].reason;
    // Term and document count are joined with a blank; the parse below splits at the first blank,
    // which works because these terms are single words.
    others.push_back(two.candidates[i].term + " " + std::to_string(two.candidates[i].documents));
  }
  // A stable sort of a copy by documents descending, then term ascending; equality with the
  // original shows the unkept rows are already in that order, e.g. a 4-document term before a
  // 2-document one.
  std::vector<std::string> sorted = others;
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(a.find(' ') + 1)) > std::stoi(b.substr(b.find(' ') + 1)) ||
           (std::stoi(a.substr(a.find(' ') + 1)) == std::stoi(b.substr(b.find(' ') + 1)) && a < b);
  });
  EXPECT_EQ(others, sorted);
}

// Two fields: terms of each come together; "results" comes with all. The
// relevance sets "results" among the general words although it is in more
// documents than any other term.
TEST(TermSuggestion, RanksTermsConcentratedOnFewOthersAboveGeneralWords) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  // Only four terms are kept, while the four field phrases and "results" all pass the minimum of
  // 2.
  settings.termCount = 4;
  const TermSuggestion suggestion =
      suggest(joined({repeated("protein folding; molecular dynamics; results", 4),
                      repeated("monetary policy; inflation targeting; results", 4),
                      repeated("protein folding; molecular dynamics", 2),
                      repeated("monetary policy; inflation targeting", 2)}),
              settings);
  const Texts kept = keptTerms(suggestion);
  EXPECT_EQ(kept.size(), 4u);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "results"), 0);
  EXPECT_EQ(row(suggestion, "results").reason, "general: among the least relevant");
  // "results" is in 8 documents and "protein folding" in 6, yet the latter has the higher
  // relevance.
  EXPECT_GT(row(suggestion, "protein folding").relevance, row(suggestion, "results").relevance);
}

// A line that opens with the word "En" keeps the analysis from stripping EN
// endings in the rest of it, so "garden" is not GARD there, while the whole
// line, normalised alike, is found.
TEST(TermSuggestion, DropsATermTheAnalysisDoesNotFindAndTakesTheNextBest) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  // Three documents hold the whole line and one holds only "design today", so the whole line has 3
  // documents and "design today" has 4.
  const TermSuggestion suggestion = suggest(
      joined({repeated("En garden design today", 3), repeated("design today", 1)}), settings);
  EXPECT_EQ(row(suggestion, "garden design").reason, "not found by the analysis's counting");
  EXPECT_EQ(row(suggestion, "garden").reason, "not found by the analysis's counting");
  EXPECT_FALSE(row(suggestion, "garden").kept);
  EXPECT_EQ(row(suggestion, "En").reason, "not a word to the analysis");
  // Both kept terms take the places left by the candidates the analysis did not find.
  const Texts kept = keptTerms(suggestion);
  EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()),
            (std::set<std::string>{"En garden design today", "design today"}));
  EXPECT_EQ(row(suggestion, "En garden design today").documents, 3);
  // "design" never appears outside "design today".
  EXPECT_EQ(row(suggestion, "design").reason, "only inside design today");
}

TEST(TermSuggestion, CountsTheDocumentsAsWrittenAndReplacesTermsTheyDoNotHold) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  settings.termCount = 1;
  const Texts given = joined({repeated("zebra; yak", 3), repeated("yak", 1)});
  // As written, three documents hold "yak" once and the last holds it on two lines split by CRLF:
  // 4 documents and 3 + 2 = 5 occurrences. "zebra" appears in none of them.
  const Texts written = joined({repeated("yak", 3), {"yak\r\nyak"}});
  const TermSuggestion suggestion = suggest(given, settings, &written);
  // termCount is 1, and the single place goes to "yak" once "zebra" is found missing.
  EXPECT_EQ(keptTerms(suggestion), Texts{"yak"});
  EXPECT_EQ(row(suggestion, "yak").documents, 4);  // the analysis's figures, not the candidate counting's
  EXPECT_EQ(row(suggestion, "yak").occurrences, 5);
  EXPECT_EQ(row(suggestion, "zebra").reason, "not found by the analysis's counting");
}

TEST(TermSuggestion, NeverKeepsAPhraseTheWordFieldWouldCut) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  const TermSuggestion suggestion =
      suggest(repeated("electroencephalographic neurophysiological characterisation methodology", 2), settings);
  EXPECT_EQ(row(suggestion, "electroencephalographic neurophysiological characterisation").reason,
            "longer than 40 characters");
  EXPECT_EQ(row(suggestion, "electroencephalographic neurophysiological").reason,
            "longer than 40 characters");  // 42 characters
  // 16 + 1 + 11 = 28 characters, within the limit.
  EXPECT_TRUE(row(suggestion, "characterisation methodology").kept);
}

// Words the normalisation keeps apart: letters from a to r, each word ending in x.
std::string distinctWord(int n) {
  // The first three letters after the x are base-18 digits of n, least significant first: n = 0
  // gives "xaaax" and n = 19 gives "xbbax". This yields 5832 distinct words, more than the 1100
  // used.
  std::string word = "x";
  for (int i = 0; i < 3; ++i, n /= 18) word += static_cast<char>('a' + n % 18);
  return word + "x";
}

TEST(TermSuggestion, KeepsTheAskedNumberOfTermsAtMost1023) {
  std::string text;
  // 1100 distinct words, each in both documents, so every one reaches the minimum of 2.
  for (int n = 0; n < 1100; ++n) text += distinctWord(n) + ", ";
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  settings.termCount = 5000;
  // Asking for 5000 is capped at 1023, while a smaller request such as 7 is met exactly.
  EXPECT_EQ(suggest(repeated(text, 2), settings).keptCount(), 1023);
  settings.termCount = 7;
  EXPECT_EQ(suggest(repeated(text, 2), settings).keptCount(), 7);
}

TEST(TermSuggestion, TakesTheKeywordFieldsAsCandidates) {
  TermSuggestionSettings settings;
  settings.source = TermSource::Keywords;
  settings.minimumDocuments = 2;
  // "ML" is replaced by "machine learning", and "Big data", with an empty replacement, is a term
  // the thesaurus removes.
  const Thesaurus thesaurus({{"ML", "machine learning"}, {"Big data", ""}});
  // One keyword list per document, in the order of the texts. Machine learning comes as "Machine
  // Learning", "machine learning" and " ML ", so 3 documents. "Neural nets" is in the last two,
  // twice in the fourth.
  const std::vector<std::vector<std::string>> keywords = {
      {"Machine Learning", "Big Data", "Elsevier B.V."},
      {"machine learning", "big data", "Elsevier B.V.", "Unwritten keyword"},
      {" ML ", "Unwritten keyword", "Neural nets"},
      {"Neural nets", "Neural nets"},
  };
  // Each text is title, abstract and a line of its keywords; "Unwritten keyword" appears in no
  // text, hence the reason checked below.
  const Texts texts = {"A title\nAn abstract\nMachine Learning; Big Data; Elsevier B.V.",
                       "Title\nAbstract\nmachine learning; big data; Elsevier B.V.",
                       "Title\nAbstract\nmachine learning; Neural nets", "Title\nAbstract\nNeural nets"};
  const TermSuggestion suggestion = suggest(texts, settings, nullptr, keywords, thesaurus);
  const TermCandidate& learning = row(suggestion, "machine learning");  // twice so, with " ML "
  EXPECT_TRUE(learning.kept);
  EXPECT_EQ(learning.documents, 3);
  const TermCandidate& nets = row(suggestion, "Neural nets");
  EXPECT_TRUE(nets.kept);
  EXPECT_EQ(nets.documents, 2);
  EXPECT_EQ(nets.occurrences, 2);  // the analysis's count: once a document
  EXPECT_EQ(row(suggestion, "Big Data").reason, "removed by the thesaurus");
  EXPECT_EQ(row(suggestion, "Elsevier B.V.").reason, "boilerplate");
  EXPECT_EQ(row(suggestion, "Unwritten keyword").reason, "not found by the analysis's counting");
  EXPECT_EQ(suggestion.keptCount(), 2);
}

TEST(TermSuggestion, TheUsersStopwordsAreNeverTerms) {
  TermSuggestionSettings settings;
  settings.minimumDocuments = 2;
  // Stopwords are matched regardless of case, so "Models" rules out "models".
  settings.extraStopwords = {"Models", "case study"};
  const TermSuggestion suggestion = suggest(repeated("new models of trade; a case study", 2), settings);
  const Texts kept = keptTerms(suggestion);
  // "new models of trade" is kept although it holds "models", since it does not end with it.
  // "case" and "study" stay as single words while "case study" is a stopword.
  EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()),
            (std::set<std::string>{"case", "new models of trade", "study"}));
  EXPECT_EQ(row(suggestion, "case study").reason, "stopword");
  EXPECT_FALSE(isListed(suggestion, "models"));  // "Models" is a stopword too: no candidate ends with it
  EXPECT_FALSE(isListed(suggestion, "new models"));
}

}  // namespace
}  // namespace coword
