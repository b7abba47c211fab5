// evolution.csv: one row per pair of themes of consecutive periods that share
// a word. UTF-8, LF line ends, RFC 4180 quoting, the header
//   period_from,theme_from,name_from,quadrant_from,period_to,theme_to,name_to,
//   quadrant_to,shared_words,inclusion,weighted_inclusion
// (one line), periods as "2006-2012", shared_words the number of words the
// two themes share, both indices with 4 decimals.
#pragma once

#include <string>
#include <vector>

#include "evolution/periods.h"
#include "evolution/theme_links.h"

namespace coword {

struct PeriodThemes {
  Period period;
  std::vector<PeriodTheme> themes;
};

// The rows of every pair of consecutive periods, in period order.
std::string evolutionTable(const std::vector<PeriodThemes>& periods);

}  // namespace coword
