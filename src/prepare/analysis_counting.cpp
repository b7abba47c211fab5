#include "prepare/analysis_counting.h"

#include "corpus/line_preparation.h"
#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"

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

}  // namespace

std::vector<AnalysisCount> countAsTheAnalysis(const std::vector<std::string>& storedWords,
                                              const DocumentRereading& documents) {
  std::vector<AnalysisCount> counts(storedWords.size());
  if (storedWords.empty()) return counts;
  OccurrenceCounter counter(storedWords);
  std::string normalised;
  documents([&](std::string_view text) {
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
  return counts;
}

}  // namespace coword
