/*
 * Reads one period's themes from the analysis's themes.csv text. Columns are found by header name,
 * so their order does not matter. Each row at least as long as the header becomes a PeriodTheme,
 * whose member words get the period's occurrence counts by spelling, 0 for a spelling not counted.
 */
#include "evolution/period_themes.h"

#include <algorithm>
#include <charconv>

#include "base/csv_rows.h"

namespace coword {
namespace {

// A cell that does not start with a number stays 0, and only the leading number is read, so "3.5x"
// gives 3.5.
double numberOf(const std::string& cell) {
  double value = 0;
  std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return value;
}

std::vector<std::string> membersOf(const std::string& cell) {
  std::vector<std::string> members;
  std::size_t at = 0;
  // Splits on "; ": an empty cell has no members, "a; b" gives a and b, and a trailing "a; " gives
  // a and an empty member.
  while (at <= cell.size() && !cell.empty()) {
    std::size_t end = cell.find("; ", at);
    if (end == std::string::npos) end = cell.size();
    members.push_back(cell.substr(at, end - at));
    at = end + 2;
  }
  return members;
}

std::optional<std::size_t> columnOf(const CsvRow& header, std::string_view name) {
  const auto found = std::find(header.begin(), header.end(), name);
  if (found == header.end()) return std::nullopt;
  return static_cast<std::size_t>(found - header.begin());
}

}  // namespace

PeriodThemesReading periodThemesOf(std::string_view themesTable,
                                   const std::unordered_map<std::string, double>& occurrences) {
  PeriodThemesReading reading;
  const CsvRows table = csvRows(themesTable);
  if (table.fault || table.rows.empty()) {
    reading.fault = table.fault ? *table.fault : "no header";
    return reading;
  }
  const char* names[] = {"theme", "name", "frequency", "centrality", "density", "quadrant", "members"};
  std::size_t columns[std::size(names)];
  for (std::size_t n = 0; n < std::size(names); ++n) {
    const std::optional<std::size_t> column = columnOf(table.rows.front(), names[n]);
    if (!column) {
      reading.fault = std::string("no column ") + names[n];
      return reading;
    }
    columns[n] = *column;
  }
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    // Rows shorter than the header are skipped and do not fail the table.
    if (row.size() < table.rows.front().size()) continue;
    PeriodTheme theme;
    // A fractional theme number is cut to its whole part.
    theme.number = static_cast<int>(numberOf(row[columns[0]]));
    theme.name = withoutFormulaGuard(row[columns[1]]);
    theme.frequency = numberOf(row[columns[2]]);
    theme.centrality = numberOf(row[columns[3]]);
    theme.density = numberOf(row[columns[4]]);
    theme.quadrant = row[columns[5]];
    theme.words = membersOf(withoutFormulaGuard(row[columns[6]]));
    for (const std::string& word : theme.words) {
      const auto found = occurrences.find(word);
      theme.occurrences.push_back(found == occurrences.end() ? 0 : found->second);
    }
    reading.themes.push_back(std::move(theme));
  }
  return reading;
}

}  // namespace coword
