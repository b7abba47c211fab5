/*
 * Builds the themes table. themesTable turns each theme into nine fields in header order. Each
 * field is appended through appendCsvField, which gets the cell kind at the same position in
 * kColumnCells; the name and the members are marked as the user's text. writeThemesFile builds the
 * whole table, then opens the file, writes the table and finishes the file.
 */
#include "export/themes_file.h"

#include "export/csv_field.h"
#include "export/export_file.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr int kMeasureDecimals = 4;

// The columns that hold the user's spellings: the name and the members.
constexpr CsvCell kColumnCells[] = {CsvCell::Ours, CsvCell::UsersText, CsvCell::Ours, CsvCell::Ours,
                                    CsvCell::Ours, CsvCell::Ours,      CsvCell::Ours, CsvCell::UsersText,
                                    CsvCell::Ours};

std::string membersOf(const Theme& theme, const std::vector<NetworkWord>& words) {
  std::string members;
  // `theme.words` holds indices into `words`, and the members follow its order. "; " goes before
  // every member but the first, so "a" and "b" give "a; b", and a theme without words gives "".
  for (const std::size_t word : theme.words) {
    if (!members.empty()) members += "; ";
    members += words[word].spelling;
  }
  return members;
}

}  // namespace

std::string themeMeasureText(double value) {
  return trimmedText(Number::real(value, kMeasureDecimals));
}

std::string themesTable(const Themes& themes, const std::vector<NetworkWord>& words,
                        const std::vector<std::size_t>& documentsOfTheme) {
  std::string table = "theme,name,words,frequency,centrality,density,quadrant,members,documents\n";
  for (std::size_t t = 0; t < themes.themes.size(); ++t) {
    const Theme& theme = themes.themes[t];
    // The themes are numbered from 1. `at(t)` throws std::out_of_range when `documentsOfTheme` is
    // shorter than the theme list. The name and members pass through wellFormedUtf8 before they
    // are quoted.
    const std::string fields[] = {std::to_string(t + 1),
                                  wellFormedUtf8(themeName(theme, words)),
                                  std::to_string(theme.words.size()),
                                  trimmedText(theme.frequency),
                                  themeMeasureText(theme.centrality),
                                  themeMeasureText(theme.density),
                                  quadrantName(theme.quadrant),
                                  wellFormedUtf8(membersOf(theme, words)),
                                  std::to_string(documentsOfTheme.at(t))};
    // Fields and cell kinds must stay in step: a new column needs a field, a cell kind and a
    // header name.
    static_assert(std::size(fields) == std::size(kColumnCells));
    for (std::size_t f = 0; f < std::size(fields); ++f) {
      if (f > 0) table += ',';
      appendCsvField(table, fields[f], kColumnCells[f]);
    }
    table += '\n';
  }
  return table;
}

void writeThemesFile(const std::string& path, const Themes& themes,
                     const std::vector<NetworkWord>& words,
                     const std::vector<std::size_t>& documentsOfTheme) {
  // The table is complete before the file is opened.
  const std::string table = themesTable(themes, words, documentsOfTheme);
  ExportFile file(path);
  file.write(table);
  file.finish();
}

}  // namespace coword
