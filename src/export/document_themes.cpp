/*
 * Sums a document's word values per theme, picks its dominant theme, totals its values and formats
 * occurrences for the files. Theme numbers start at 1; the per-theme sums are indexed by number
 * minus one and grow as higher themes appear.
 */
#include "export/document_themes.h"

#include <cassert>
#include <cmath>

#include "base/number.h"

namespace coword {

std::vector<DocumentTheme> themesOfDocument(const DocumentValues& document,
                                            const std::vector<std::size_t>& themeOfWord) {
  std::vector<double> sums;
  for (const auto& [word, value] : document.words) {
    assert(word < themeOfWord.size());
    const std::size_t theme = themeOfWord[word];
    // E.g. a first word of theme 3 grows sums to three slots and adds to the third.
    if (sums.size() < theme) sums.resize(theme, 0.0);
    sums[theme - 1] += value;
  }
  std::vector<DocumentTheme> themes;
  for (std::size_t t = 0; t < sums.size(); ++t) {
    // Themes whose values sum to 0 are dropped, as are numbers below the highest with no word in
    // the document.
    if (sums[t] != 0) themes.push_back({t + 1, sums[t]});
  }
  return themes;
}

std::size_t dominantTheme(const std::vector<DocumentTheme>& themes) {
  const DocumentTheme* dominant = nullptr;
  for (const DocumentTheme& theme : themes) {
    if (!dominant || theme.occurrences > dominant->occurrences ||
        (theme.occurrences == dominant->occurrences && theme.theme < dominant->theme)) {
      dominant = &theme;
    }
  }
  return dominant ? dominant->theme : 0;
}

double documentTotal(const DocumentValues& document) {
  double total = 0;
  for (const auto& word : document.words) total += word.second;
  return total;
}

std::string occurrencesText(double occurrences, int decimals) {
  // Counts are rounded to the nearest whole number, halves away from zero: 2.5 gives 3.
  if (decimals <= 0) return trimmedText(std::llround(occurrences));
  return trimmedText(Number::real(occurrences, decimals));
}

}  // namespace coword
