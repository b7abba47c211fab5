/*
 * Builds the evolution.csv text: the header, then one row per link between consecutive periods in
 * linkThemes' order. Each row holds the earlier theme's four fields, the later theme's four, the
 * shared word count and both indices.
 */
#include "evolution/evolution_table.h"

#include "export/csv_field.h"

namespace coword {
namespace {

// Writes four fields, each followed by a comma. The name is quoted as user text, the quadrant as
// the program's own.
void appendTheme(std::string& row, const Period& period, const PeriodTheme& theme) {
  row += period.label() + "," + std::to_string(theme.number) + ",";
  appendCsvField(row, theme.name, CsvCell::UsersText);
  row += ",";
  appendCsvField(row, theme.quadrant, CsvCell::Ours);
  row += ",";
}

}  // namespace

std::string evolutionTable(const std::vector<PeriodThemes>& periods) {
  std::string table =
      "period_from,theme_from,name_from,quadrant_from,period_to,theme_to,name_to,quadrant_to,"
      "shared_words,inclusion,weighted_inclusion\n";
  for (std::size_t p = 0; p + 1 < periods.size(); ++p) {
    const PeriodThemes& earlier = periods[p];
    const PeriodThemes& later = periods[p + 1];
    for (const ThemeLink& link : linkThemes(earlier.themes, later.themes)) {
      appendTheme(table, earlier.period, earlier.themes[link.from]);
      appendTheme(table, later.period, later.themes[link.to]);
      table += std::to_string(link.shared.size()) + "," + csvDecimal(link.inclusion, 4) + "," +
               csvDecimal(link.weightedInclusion, 4) + "\n";
    }
  }
  return table;
}

}  // namespace coword
