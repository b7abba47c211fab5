#include "prepare/term_suggestion.h"

#include <algorithm>
#include <optional>

#include "prepare/keyword_candidates.h"
#include "prepare/stopword_set.h"
#include "prepare/term_candidates.h"
#include "prepare/term_selection.h"
#include "prepare/word_runs.h"

namespace coword {
namespace {

constexpr std::int64_t kUsualMinimumDocuments = 5;
constexpr std::int64_t kDefaultTermCount = 250;
// The word list of the analysis holds at most this many words.
constexpr std::int64_t kMostTerms = 1023;

// Five documents, as term maps usually ask; a corpus under 100 documents
// asks for one in twenty, but at least 2, so that a term can co-occur with
// others in more than one document, and never more than the corpus holds.
std::int64_t defaultMinimumDocuments(std::int64_t documents) {
  const std::int64_t oneInTwenty = std::clamp<std::int64_t>(documents / 20, 2, kUsualMinimumDocuments);
  return std::min(oneInTwenty, std::max<std::int64_t>(documents, 1));
}

std::int64_t termCountOf(const TermSuggestionSettings& settings) {
  if (settings.termCount <= 0) return kDefaultTermCount;
  return std::min(settings.termCount, kMostTerms);
}

}  // namespace

std::int64_t TermSuggestion::keptCount() const {
  return std::count_if(candidates.begin(), candidates.end(), [](const TermCandidate& c) { return c.kept; });
}

struct TermSuggester::State {
  State(TermSuggestionSettings given, const Thesaurus& thesaurusGiven)
      : settings(std::move(given)), thesaurus(thesaurusGiven), stopwords(settings.extraStopwords) {
    if (settings.source == TermSource::Text) {
      runs.emplace(stopwords);
    } else {
      keywords.emplace(thesaurus);
    }
  }

  TermSuggestionSettings settings;
  const Thesaurus& thesaurus;
  StopwordSet stopwords;
  std::optional<WordRuns> runs;
  std::optional<KeywordCounting> keywords;
  std::int64_t documents = 0;
};

TermSuggester::TermSuggester(TermSuggestionSettings settings, const Thesaurus& thesaurus)
    : state_(std::make_unique<State>(std::move(settings), thesaurus)) {}

TermSuggester::~TermSuggester() = default;

void TermSuggester::addDocument(std::string_view documentText, const std::vector<std::string>& keywords) {
  ++state_->documents;
  if (state_->runs) {
    state_->runs->addDocument(documentText);
  } else if (state_->keywords) {
    state_->keywords->addDocument(keywords);
  }
}

TermSuggestion TermSuggester::finish(const DocumentRereading& documents) {
  TermSuggestion suggestion;
  const bool byDefault = state_->settings.minimumDocuments <= 0;
  suggestion.minimumDocuments =
      byDefault ? defaultMinimumDocuments(state_->documents) : state_->settings.minimumDocuments;
  suggestion.minimumLowered = byDefault && suggestion.minimumDocuments < kUsualMinimumDocuments;
  const auto minimum = static_cast<std::uint32_t>(std::min<std::int64_t>(suggestion.minimumDocuments, 0xFFFFFFFF));
  CandidateCounts counts = state_->runs ? countTextCandidates(*state_->runs, minimum)
                                        : state_->keywords->counted(minimum);
  state_->runs.reset();  // the runs are the largest memory of the suggestion
  const SelectionRules rules{suggestion.minimumDocuments, termCountOf(state_->settings), state_->stopwords,
                             state_->thesaurus};
  suggestion.candidates = selectTerms(std::move(counts), rules, documents);
  return suggestion;
}

}  // namespace coword
