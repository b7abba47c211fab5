#include "prepare/term_selection.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "corpus/word_list.h"
#include "prepare/analysis_counting.h"
#include "prepare/term_identity.h"
#include "prepare/term_relevance.h"

namespace coword {
namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// The relevance compares every pair of the terms it ranks; the terms with the
// most documents beyond this many are ranked after them by documents.
constexpr std::size_t kMostRankedByRelevance = 2000;
constexpr std::size_t kLeastRankedByRelevance = 1000;
// The share of the compared terms the relevance keeps at the front; the least
// relevant rest are general words ("results", "study") and come after them.
constexpr double kRelevantShare = 0.6;
// terms.csv lists every kept term and at most this many rows in all, so that
// it stays reviewable.
constexpr std::size_t kMostListed = 20000;

struct Assessment {
  std::string storedWord;
  std::string reason;         // why it can never be kept; empty when it can
  std::uint32_t onlyInside = kNone;  // the longer term that holds all its occurrences
  double relevance = 0;
  bool general = false;  // among the least relevant of the compared terms
};

// Reasons that hold whatever the ranking: the candidate could never be kept.
std::string fixedReason(const CountedCandidate& candidate, const std::string& storedWord,
                        const SelectionRules& rules) {
  if (!isListedWord(storedWord)) return "not a word to the analysis";
  if (isCutByWordField(candidate.spelling)) return "longer than 40 characters";
  if (rules.thesaurus.removes(candidate.spelling)) return "removed by the thesaurus";
  if (rules.stopwords.isStopword(storedWord)) return "stopword";
  if (rules.stopwords.holdsBoilerplate(storedWord)) return "boilerplate";
  return {};
}

class Selection {
 public:
  Selection(CandidateCounts counts, const SelectionRules& rules)
      : counts_(std::move(counts)), rules_(rules), assessed_(counts_.candidates.size()) {
    assess();
    rank();
  }

  std::vector<TermCandidate> checked(const DocumentRereading& documents) {
    while (true) {
      const std::optional<std::size_t> unchecked = walk();
      if (!unchecked) break;
      checkFrom(*unchecked, documents);
    }
    return listed();
  }

 private:
  const CountedCandidate& candidate(std::uint32_t c) const { return counts_.candidates[c]; }
  bool canBeKept(std::uint32_t c) const { return assessed_[c].reason.empty(); }

  void assess() {
    // The rare candidates, most of them, are told apart by their documents
    // alone; their stored word is never asked for.
    const std::string tooRare = "fewer than " + std::to_string(rules_.minimumDocuments) + " documents";
    for (std::uint32_t c = 0; c < counts_.candidates.size(); ++c) {
      if (candidate(c).documents < rules_.minimumDocuments) {
        assessed_[c].reason = tooRare;
        continue;
      }
      assessed_[c].storedWord = analysisWordOf(candidate(c).spelling);
      assessed_[c].reason = fixedReason(candidate(c), assessed_[c].storedWord, rules_);
    }
    for (std::uint32_t c = 0; c < counts_.candidates.size(); ++c) {
      for (const std::uint32_t longer : candidate(c).containers) {
        if (!canBeKept(longer)) continue;
        const std::uint32_t held = assessed_[c].onlyInside;
        if (held == kNone || assessed_[longer].storedWord.size() > assessed_[held].storedWord.size()) {
          assessed_[c].onlyInside = longer;
        }
      }
    }
  }

  bool byTermText(std::uint32_t a, std::uint32_t b) const {
    return candidate(a).spelling != candidate(b).spelling ? candidate(a).spelling < candidate(b).spelling : a < b;
  }
  bool byDocuments(std::uint32_t a, std::uint32_t b) const {
    if (candidate(a).documents != candidate(b).documents) return candidate(a).documents > candidate(b).documents;
    return byTermText(a, b);
  }
  bool byRelevance(std::uint32_t a, std::uint32_t b) const {
    if (assessed_[a].relevance != assessed_[b].relevance) return assessed_[a].relevance > assessed_[b].relevance;
    return byDocuments(a, b);
  }

  // The ranked terms: those the relevance compares, best first, then the
  // rest by documents. A term found only inside a longer one follows it,
  // with its relevance: it stands in when the longer one fails the check.
  void rank() {
    std::vector<std::uint32_t> free;
    for (std::uint32_t c = 0; c < counts_.candidates.size(); ++c) {
      if (canBeKept(c) && assessed_[c].onlyInside == kNone) free.push_back(c);
    }
    std::sort(free.begin(), free.end(), [&](auto a, auto b) { return byDocuments(a, b); });
    const std::size_t compared = std::min(free.size(), relevanceRankedCount());
    std::vector<std::uint32_t> termOf(counts_.candidates.size(), kUnranked);
    for (std::uint32_t t = 0; t < compared; ++t) termOf[free[t]] = t;
    const std::vector<double> relevance = termRelevance(counts_.documentTerms, termOf, compared);
    for (std::uint32_t t = 0; t < compared; ++t) assessed_[free[t]].relevance = relevance[t];
    std::sort(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(compared),
              [&](auto a, auto b) { return byRelevance(a, b); });
    // Relevance alone would put first the rarest terms, whose few documents
    // make any distribution look concentrated. It sorts out the general
    // words; among the relevant terms the most widely used come first.
    const auto relevant = static_cast<std::ptrdiff_t>(std::ceil(kRelevantShare * static_cast<double>(compared)));
    std::sort(free.begin(), free.begin() + relevant, [&](auto a, auto b) { return byDocuments(a, b); });
    for (std::size_t t = static_cast<std::size_t>(relevant); t < compared; ++t) assessed_[free[t]].general = true;

    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> inside;
    for (std::uint32_t c = 0; c < counts_.candidates.size(); ++c) {
      if (canBeKept(c) && assessed_[c].onlyInside != kNone) inside[assessed_[c].onlyInside].push_back(c);
    }
    for (const std::uint32_t c : free) appendRanked(c, inside);
  }

  void appendRanked(std::uint32_t c, std::unordered_map<std::uint32_t, std::vector<std::uint32_t>>& inside) {
    ranking_.push_back(c);
    const auto found = inside.find(c);
    if (found == inside.end()) return;
    std::vector<std::uint32_t> shorter = std::move(found->second);
    inside.erase(found);
    std::sort(shorter.begin(), shorter.end(), [&](auto a, auto b) { return byDocuments(a, b); });
    for (const std::uint32_t s : shorter) {
      assessed_[s].relevance = assessed_[c].relevance;
      appendRanked(s, inside);
    }
  }

  std::size_t relevanceRankedCount() const {
    return std::clamp<std::size_t>(static_cast<std::size_t>(rules_.termCount) * 3, kLeastRankedByRelevance,
                                   kMostRankedByRelevance);
  }

  bool failedTheCheck(std::uint32_t c) const {
    return checks_.contains(c) && checks_.at(c).documents < rules_.minimumDocuments;
  }

  // Walks the ranking and keeps the best terms that passed the check. Gives
  // the place of the first term it needs that was not checked yet.
  std::optional<std::size_t> walk() {
    kept_.clear();
    keptWords_.clear();
    for (std::size_t place = 0; place < ranking_.size() && kept_.size() < static_cast<std::size_t>(rules_.termCount);
         ++place) {
      const std::uint32_t c = ranking_[place];
      const std::uint32_t longer = assessed_[c].onlyInside;
      if (longer != kNone && !failedTheCheck(longer)) continue;
      if (keptWords_.contains(assessed_[c].storedWord)) continue;
      if (!checks_.contains(c)) return place;
      if (failedTheCheck(c)) continue;
      kept_.push_back(c);
      keptWords_.emplace(assessed_[c].storedWord, c);
    }
    return std::nullopt;
  }

  // Counts, in one pass over the documents, the terms from `place` on that
  // could still be needed: those missing from the list and a margin for the
  // ones the count may turn down.
  void checkFrom(std::size_t place, const DocumentRereading& documents) {
    const std::size_t missing = static_cast<std::size_t>(rules_.termCount) - kept_.size();
    const std::size_t wanted = missing + std::max<std::size_t>(25, missing / 5);
    std::vector<std::uint32_t> batch;
    std::vector<std::string> words;
    for (; place < ranking_.size() && batch.size() < wanted; ++place) {
      const std::uint32_t c = ranking_[place];
      if (checks_.contains(c)) continue;
      batch.push_back(c);
      words.push_back(assessed_[c].storedWord);
    }
    const std::vector<AnalysisCount> counted = countAsTheAnalysis(words, documents);
    for (std::size_t i = 0; i < batch.size(); ++i) checks_[batch[i]] = counted[i];
  }

  std::string reasonLeftOut(std::uint32_t c) const {
    const Assessment& assessment = assessed_[c];
    if (!assessment.reason.empty()) return assessment.reason;
    if (failedTheCheck(c)) {
      return checks_.at(c).documents == 0
                 ? "not found by the analysis's counting"
                 : "in fewer than " + std::to_string(rules_.minimumDocuments) +
                       " documents by the analysis's counting";
    }
    if (assessment.onlyInside != kNone && !failedTheCheck(assessment.onlyInside)) {
      return "only inside " + candidate(assessment.onlyInside).spelling;
    }
    const auto sameWord = keptWords_.find(assessment.storedWord);
    if (sameWord != keptWords_.end()) {
      return "the same word to the analysis as " + candidate(sameWord->second).spelling;
    }
    if (assessment.general) return "general: among the least relevant";
    return "below the best " + std::to_string(rules_.termCount);
  }

  TermCandidate row(std::uint32_t c) const {
    TermCandidate listed;
    listed.term = candidate(c).spelling;
    listed.documents = candidate(c).documents;
    listed.occurrences = candidate(c).occurrences;
    listed.relevance = assessed_[c].relevance;
    return listed;
  }

  std::vector<TermCandidate> listed() const {
    std::vector<TermCandidate> rows;
    std::vector<bool> isKept(counts_.candidates.size(), false);
    for (const std::uint32_t c : kept_) {
      TermCandidate keptRow = row(c);
      keptRow.documents = checks_.at(c).documents;
      keptRow.occurrences = checks_.at(c).occurrences;
      keptRow.kept = true;
      rows.push_back(std::move(keptRow));
      isKept[c] = true;
    }
    std::vector<std::uint32_t> others;
    for (std::uint32_t c = 0; c < counts_.candidates.size(); ++c) {
      if (!isKept[c]) others.push_back(c);
    }
    std::sort(others.begin(), others.end(), [&](auto a, auto b) { return byDocuments(a, b); });
    for (const std::uint32_t c : others) {
      if (rows.size() >= std::max(kMostListed, kept_.size())) break;
      TermCandidate otherRow = row(c);
      otherRow.reason = reasonLeftOut(c);
      rows.push_back(std::move(otherRow));
    }
    return rows;
  }

  CandidateCounts counts_;
  const SelectionRules& rules_;
  std::vector<Assessment> assessed_;
  std::vector<std::uint32_t> ranking_;
  std::unordered_map<std::uint32_t, AnalysisCount> checks_;
  std::vector<std::uint32_t> kept_;
  std::unordered_map<std::string, std::uint32_t> keptWords_;
};

}  // namespace

std::vector<TermCandidate> selectTerms(CandidateCounts counts, const SelectionRules& rules,
                                       const DocumentRereading& documents) {
  return Selection(std::move(counts), rules).checked(documents);
}

}  // namespace coword
