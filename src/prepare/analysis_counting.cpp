#include "prepare/analysis_counting.h"

#include "corpus/line_preparation.h"
#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"
#include "prepare/side_by_side.h"

namespace coword {
namespace {

// A document's lines end with LF or CR LF.
template <typename TakeLine>
void forEachLine(std::string_view text, TakeLine take) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    take(line);
    at = end + 1;
  }
}

// The counts of the stored words in documents first to end - 1, added to
// `counts`.
void countRange(const std::vector<std::string>& storedWords, const DocumentRereading& documents,
                std::size_t first, std::size_t end, std::vector<AnalysisCount>& counts) {
  OccurrenceCounter counter(storedWords);
  std::string normalised;
  documents.readRange(first, end, [&](std::string_view text) {
    counter.clear();
    DocumentLinePreparation preparation;
    forEachLine(text, [&](std::string_view line) {
      normalizeTermInto(preparation.prepared(line), normalised);
      counter.addLine(normalised);
    });
    for (std::size_t word = 0; word < counts.size(); ++word) {
      const std::int64_t found = counter.count(word);
      if (found == 0) continue;
      ++counts[word].documents;
      counts[word].occurrences += found;
    }
  });
}

// Below this many documents a second thread costs more than it saves.
constexpr std::size_t kDocumentsForTwoThreads = 4096;

}  // namespace

std::vector<AnalysisCount> countAsTheAnalysis(const std::vector<std::string>& storedWords,
                                              const DocumentRereading& documents) {
  std::vector<AnalysisCount> counts(storedWords.size());
  if (storedWords.empty()) return counts;
  if (documents.documents < kDocumentsForTwoThreads) {
    countRange(storedWords, documents, 0, documents.documents, counts);
    return counts;
  }
  // The two halves counted at once; their sums do not depend on which
  // finishes first.
  const std::size_t half = documents.documents / 2;
  std::vector<AnalysisCount> secondCounts(storedWords.size());
  runSideBySide([&] { countRange(storedWords, documents, 0, half, counts); },
                [&] { countRange(storedWords, documents, half, documents.documents, secondCounts); });
  for (std::size_t word = 0; word < counts.size(); ++word) {
    counts[word].documents += secondCounts[word].documents;
    counts[word].occurrences += secondCounts[word].occurrences;
  }
  return counts;
}

}  // namespace coword
