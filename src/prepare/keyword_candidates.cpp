/*
 * Counts keywords across documents. Each given keyword is trimmed, run through the thesaurus,
 * trimmed again and reduced to its stored analysis word, which is interned to a keyword number.
 * For each number the code keeps every spelling with its count, the occurrences and the distinct
 * documents, and records each document's distinct keyword numbers. counted then lists as
 * candidates the keywords found in enough documents, under their most frequent spelling, and
 * rebuilds the per-document lists in candidate numbers.
 */
#include "prepare/keyword_candidates.h"

#include <algorithm>

#include "base/trailing_blanks.h"
#include "prepare/term_identity.h"

namespace coword {
namespace {

std::string_view withoutSpacing(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

}  // namespace

// A linear search over the spellings; a new spelling is appended with count 1, which keeps
// first-seen order.
void KeywordCounting::countSpelling(Keyword& keyword, std::string spelling) {
  for (auto& [spelt, count] : keyword.spellings) {
    if (spelt == spelling) {
      ++count;
      return;
    }
  }
  keyword.spellings.emplace_back(std::move(spelling), 1);
}

void KeywordCounting::addDocument(const std::vector<std::string>& keywords) {
  // Documents are numbered from 1, so lastDocument's starting 0 never matches and a keyword's
  // first occurrence always counts its document.
  const std::size_t documentNumber = documentKeywords_.documents() + 1;
  for (const std::string& given : keywords) {
    std::string spelling(withoutSpacing(thesaurus_.applyTo(withoutSpacing(given))));
    const std::string stored = analysisWordOf(spelling);
    if (stored.empty()) continue;
    const std::uint32_t number = storedWords_.idOf(stored);
    // A number equal to keywords_.size() is taken as a word not seen before, which gets a fresh
    // Keyword.
    if (number == keywords_.size()) keywords_.emplace_back();
    Keyword& keyword = keywords_[number];
    countSpelling(keyword, std::move(spelling));
    ++keyword.occurrences;
    if (keyword.lastDocument != documentNumber) {
      keyword.lastDocument = documentNumber;
      ++keyword.documents;
      documentKeywords_.add(number);
    }
  }
  documentKeywords_.endDocument();
}

CandidateCounts KeywordCounting::counted(std::uint32_t minimumDocuments) const {
  // The listing threshold is the minimum clamped to 1..2: a minimum of 0 or 1 gives 1, and a
  // minimum of 3 or more gives 2.
  const std::int64_t listed = std::min<std::int64_t>(2, std::max<std::uint32_t>(minimumDocuments, 1));
  CandidateCounts counts;
  std::vector<std::uint32_t> candidateOf(keywords_.size(), WordInterning::kAbsent);
  for (std::size_t number = 0; number < keywords_.size(); ++number) {
    const Keyword& keyword = keywords_[number];
    if (keyword.documents < listed) continue;
    CountedCandidate candidate;
    // Spellings is never empty here, since every keyword got one spelling when created;
    // max_element keeps the first of equal counts, so ties go to the spelling seen first.
    candidate.spelling = std::max_element(keyword.spellings.begin(), keyword.spellings.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; })
                             ->first;
    candidate.documents = keyword.documents;
    candidate.occurrences = keyword.occurrences;
    candidateOf[number] = static_cast<std::uint32_t>(counts.candidates.size());
    counts.candidates.push_back(std::move(candidate));
  }
  for (std::size_t document = 0; document < documentKeywords_.documents(); ++document) {
    for (const std::uint32_t number : documentKeywords_.of(document)) {
      // Document lists keep only keywords meeting the full minimum. With a minimum of 3, a keyword
      // in 2 documents is listed as a candidate but appears in no document's terms.
      if (candidateOf[number] != WordInterning::kAbsent &&
          keywords_[number].documents >= static_cast<std::int64_t>(minimumDocuments)) {
        counts.documentTerms.add(candidateOf[number]);
      }
    }
    counts.documentTerms.endDocument();
  }
  return counts;
}

}  // namespace coword
