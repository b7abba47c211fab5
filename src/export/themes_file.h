// The themes of a use as a comma-separated table (themes.csv, themes_oe.csv):
// UTF-8, RFC 4180 quoting, LF line ends, the header row
//   theme,name,words,frequency,centrality,density,quadrant,members,documents
// and one row per theme in theme order. A name and the members are the
// words' labels; members are separated by "; ", most frequent first.
// Centrality and density have 4 decimals. Documents: how many documents hold
// at least one of the theme's words.
#pragma once

#include <string>
#include <vector>

#include "similarity/network_words.h"
#include "similarity/themes.h"

namespace coword {

// A centrality or density as the table shows it: 4 decimals ("12.3457").
std::string themeMeasureText(double value);

// `documentsOfTheme`: the number of documents of theme 1, 2, ...
std::string themesTable(const Themes& themes, const std::vector<NetworkWord>& words,
                        const std::vector<std::size_t>& documentsOfTheme);

// Writes the table to `path`.
void writeThemesFile(const std::string& path, const Themes& themes,
                     const std::vector<NetworkWord>& words,
                     const std::vector<std::size_t>& documentsOfTheme);

}  // namespace coword
