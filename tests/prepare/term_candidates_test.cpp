#include "prepare/term_candidates.h"

#include <gtest/gtest.h>

#include <map>

namespace coword {
namespace {

using Documents = std::vector<std::string>;

// Each listed candidate's spelling with its documents.
std::map<std::string, std::int64_t> candidatesOf(const Documents& documents, std::uint32_t minimum = 1) {
  StopwordSet stopwords({});
  WordRuns runs(stopwords);
  for (const std::string& document : documents) runs.addDocument(document);
  std::map<std::string, std::int64_t> found;
  for (const CountedCandidate& candidate : countTextCandidates(runs, minimum).candidates) {
    EXPECT_TRUE(found.emplace(candidate.spelling, candidate.documents).second) << candidate.spelling;
  }
  return found;
}

std::vector<std::string> spellings(const std::map<std::string, std::int64_t>& candidates) {
  std::vector<std::string> listed;
  for (const auto& [spelling, documents] : candidates) listed.push_back(spelling);
  return listed;
}

TEST(TextCandidates, RunsEndAtPunctuationStopwordsDigitsAndStandAloneDashes) {
  const struct {
    std::string text;
    std::vector<std::string> expected;  // in byte order
  } cases[] = {
      // A phrase inside a run; no candidate begins or ends with a stopword,
      // but one may hold one.
      {"the analysis of variance", {"analysis", "analysis of variance", "variance"}},
      // A closing mark ends the run after its word; an opening one starts a
      // new run.
      {"neural networks, deep learning", {"deep", "deep learning", "learning", "networks", "neural", "neural networks"}},
      {"graph (network) model", {"graph", "model", "network"}},
      {"\"topic model\" ranking", {"model", "ranking", "topic", "topic model"}},
      // Words of digits break the run; a word with a digit and a letter is a word.
      {"cohort 2019 study of COVID-19 cases",
       {"COVID-19", "COVID-19 cases", "cases", "cohort", "study", "study of COVID-19", "study of COVID-19 cases"}},
      // A hyphen stays in its word; a dash standing alone separates clauses.
      {"co-word maps - citation maps",
       {"citation", "citation maps", "co-word", "co-word maps", "maps"}},
      {"risk \xE2\x80\x93 benefit ratio", {"benefit", "benefit ratio", "ratio", "risk"}},
      // A dash between two words joins them like a blank, as the analysis's
      // line preparation does.
      {"Smith\xE2\x80\x93Waterman algorithm",
       {"Smith", "Smith Waterman", "Smith Waterman algorithm", "Waterman", "Waterman algorithm", "algorithm"}},
      // A sentence end and a line end both end a run.
      {"trade flows. Price index\nrate data", {"Price", "Price index", "data", "flows", "index", "rate", "rate data", "trade", "trade flows"}},
      // At most four words.
      {"alpha beta gamma delta epsilon",
       {"alpha", "alpha beta", "alpha beta gamma", "alpha beta gamma delta", "beta", "beta gamma",
        "beta gamma delta", "beta gamma delta epsilon", "delta", "delta epsilon", "epsilon", "gamma",
        "gamma delta", "gamma delta epsilon"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spellings(candidatesOf({c.text})), c.expected) << c.text;
  }
}

TEST(TextCandidates, BoilerplatePhrasesNeverJoinARun) {
  const auto found = candidatesOf({"Fuzzy control. Copyright 2020 Elsevier B.V. All rights reserved.",
                                   "Published by Taylor & Francis Group rights"});
  EXPECT_EQ(spellings(found), (std::vector<std::string>{"Fuzzy", "Fuzzy control", "Group", "Group rights",
                                                         "control", "rights"}));
}

TEST(TextCandidates, SpellingsOfOneStoredWordAreOneCandidateInTheirMostFrequentSpelling) {
  const auto found = candidatesOf({"Social Networks matter", "social network theory", "a social network.",
                                   "co-word analysis", "coword analysis", "Co-word analysis"},
                                  1);
  EXPECT_EQ(found.at("social network"), 3);
  EXPECT_FALSE(found.contains("Social Networks"));
  EXPECT_EQ(found.at("network"), 3);
  EXPECT_EQ(found.at("co-word analysis"), 3);  // two spelt so; the first seen of the ties wins
  EXPECT_FALSE(found.contains("coword analysis"));
  EXPECT_FALSE(found.contains("Co-word analysis"));
}

TEST(TextCandidates, DocumentsAndOccurrencesAreCountedApart) {
  StopwordSet stopwords({});
  WordRuns runs(stopwords);
  runs.addDocument("graph model and graph model\ngraph model");
  runs.addDocument("graph model");
  runs.addDocument("graph");
  const CandidateCounts counts = countTextCandidates(runs, 2);
  const auto found = std::find_if(counts.candidates.begin(), counts.candidates.end(),
                                  [](const auto& c) { return c.spelling == "graph model"; });
  ASSERT_NE(found, counts.candidates.end());
  EXPECT_EQ(found->documents, 2);
  EXPECT_EQ(found->occurrences, 4);
}

// A longer sequence is only counted where both its shorter ones are frequent:
// the pruning must not lose a frequent phrase, nor list a rare one.
TEST(TextCandidates, PruningKeepsEveryPhraseInTheMinimumOfDocuments) {
  Documents documents;
  for (int i = 0; i < 6; ++i) documents.push_back("random forest classifier tuned " + std::to_string(i));
  documents.push_back("random walk");
  documents.push_back("forest fire");
  const auto found = candidatesOf(documents, 5);
  EXPECT_EQ(found.at("random forest classifier tuned"), 6);
  EXPECT_EQ(found.at("random"), 7);
  EXPECT_FALSE(found.contains("random walk"));  // in one document: not listed
  EXPECT_FALSE(found.contains("forest fire"));
}

// The documents are sketched in two halves at once: a phrase that reaches
// the minimum only over both halves must still be counted, at every length.
TEST(TextCandidates, APhraseFrequentOnlyOverBothHalvesOfTheDocumentsIsCounted) {
  Documents documents;
  for (int i = 0; i < 10; ++i) {
    const bool holdsPhrase = i < 2 || i >= 7;  // two in the first half, three in the second
    documents.push_back(holdsPhrase ? "extreme gradient boosting machines" : "filler text " + std::to_string(i));
  }
  const auto found = candidatesOf(documents, 5);
  EXPECT_EQ(found.at("extreme gradient"), 5);
  EXPECT_EQ(found.at("extreme gradient boosting"), 5);
  EXPECT_EQ(found.at("extreme gradient boosting machines"), 5);
}

TEST(TextCandidates, AShorterTermWhoseOccurrencesAreAllInsideALongerOneNamesIt) {
  StopwordSet stopwords({});
  WordRuns runs(stopwords);
  for (int i = 0; i < 3; ++i) runs.addDocument("monte carlo simulation");
  runs.addDocument("simulation study");
  const CandidateCounts counts = countTextCandidates(runs, 2);
  std::map<std::string, std::vector<std::string>> containers;
  for (const CountedCandidate& candidate : counts.candidates) {
    for (const std::uint32_t longer : candidate.containers) {
      containers[candidate.spelling].push_back(counts.candidates[longer].spelling);
    }
  }
  EXPECT_EQ(containers["carlo"],
            (std::vector<std::string>{"monte carlo", "carlo simulation", "monte carlo simulation"}));
  EXPECT_EQ(containers["monte carlo"], (std::vector<std::string>{"monte carlo simulation"}));
  EXPECT_FALSE(containers.contains("simulation"));  // also outside, in "simulation study"
}

}  // namespace
}  // namespace coword
