// Each word's average publication year: the mean of the years of the
// documents that hold the word, documents without a year left out; none for a
// word no document of which has a year. A network file's score of a word's
// age in the field (VOSviewer's "Avg. pub. year").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/run_documents.h"
#include "export/document_values.h"

namespace coword {

// Gathers the years one document at a time, in one pass over the analysed
// table.
class PublicationYearTally {
 public:
  explicit PublicationYearTally(std::size_t wordCount) : sums_(wordCount, 0.0), counts_(wordCount, 0) {}
  // `year`: the document's year as documents.csv gives it (empty: none).
  void add(const DocumentValues& document, const std::string& year);
  std::vector<std::optional<double>> averages() const;

 private:
  std::vector<double> sums_;
  std::vector<std::size_t> counts_;
};

// The average year of each of `wordCount` words over `documents`, their years
// taken from `descriptions`.
std::vector<std::optional<double>> averagePublicationYears(const std::vector<DocumentValues>& documents,
                                                           std::size_t wordCount,
                                                           const DocumentDescriptions& descriptions);

}  // namespace coword
