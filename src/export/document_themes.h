// The themes each document holds words of: for every theme, the sum of the
// document's values of the theme's words (its occurrences), their share of
// the sum of all its values, and the document's dominant theme, the one with
// the most occurrences (ties: the lower theme number).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/document_values.h"

namespace coword {

struct DocumentTheme {
  std::size_t theme = 0;  // 1, 2, ...
  double occurrences = 0;
};

// The themes of nonzero occurrences, in theme order. `themeOfWord`: each
// word's theme number.
std::vector<DocumentTheme> themesOfDocument(const DocumentValues& document,
                                            const std::vector<std::size_t>& themeOfWord);

// The theme with the most occurrences, the lower number among equals; 0 when
// there is none.
std::size_t dominantTheme(const std::vector<DocumentTheme>& themes);

// The sum of all the document's values.
double documentTotal(const DocumentValues& document);

// Occurrences as the files show them: whole for counts, with the analysed
// table's `decimals` for ratios.
std::string occurrencesText(double occurrences, int decimals);

}  // namespace coword
