// The themes of a period as its run wrote them in themes.csv (the count
// use): number, name, frequency, centrality, density, quadrant and members
// (the words' spellings, "; " apart, most frequent first), read by the
// header's column names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evolution/theme_links.h"

namespace coword {

struct PeriodThemesReading {
  std::vector<PeriodTheme> themes;
  std::string fault;  // set when the table is not one the run writes
};

// `occurrences` gives each spelling's occurrences in the period's documents.
PeriodThemesReading periodThemesOf(std::string_view themesTable,
                                   const std::unordered_map<std::string, double>& occurrences);

}  // namespace coword
