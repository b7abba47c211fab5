/*
 * Averages document years per word. add parses a document's year and adds it to the sum and count
 * of each word the document holds with a nonzero value. averages divides each sum by its count and
 * leaves a word with no years empty. averagePublicationYears feeds every document that has a
 * description into one tally.
 */
#include "export/publication_years.h"

#include <charconv>

namespace coword {
namespace {

std::optional<int> yearOf(const std::string& text) {
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  // The year must fill the whole text, digits with an optional minus sign, so "2019" gives 2019
  // while " 2019" or "2019a" count as no year.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return year;
}

}  // namespace

void PublicationYearTally::add(const DocumentValues& document, const std::string& year) {
  const std::optional<int> known = yearOf(year);
  if (!known) return;
  for (const auto& [word, value] : document.words) {
    // A zero value means the word is absent from the document, and word indexes at or beyond
    // wordCount are skipped rather than growing the tally.
    if (value == 0 || word >= sums_.size()) continue;
    sums_[word] += *known;
    ++counts_[word];
  }
}

std::vector<std::optional<double>> PublicationYearTally::averages() const {
  std::vector<std::optional<double>> averages(sums_.size());
  for (std::size_t w = 0; w < sums_.size(); ++w) {
    // Example: years 2018 and 2021 give 4039 / 2 = 2019.5.
    if (counts_[w] > 0) averages[w] = sums_[w] / static_cast<double>(counts_[w]);
  }
  return averages;
}

std::vector<std::optional<double>> averagePublicationYears(const std::vector<DocumentValues>& documents,
                                                           std::size_t wordCount,
                                                           const DocumentDescriptions& descriptions) {
  PublicationYearTally tally(wordCount);
  for (const DocumentValues& document : documents) {
    // Documents that have no entry in descriptions add nothing.
    if (const auto found = descriptions.find(document.document); found != descriptions.end())
      tally.add(document, found->second.year);
  }
  return tally.averages();
}

}  // namespace coword
