/*
 * Builds the document-theme CSV table and streams it to an ExportFile. appendDocumentThemeRows
 * turns one document into one row per theme, with the theme's share of the document's total and a
 * dominant flag. The naming's descriptions pointer decides whether the title and year columns
 * appear, both in the header and in every row. DocumentThemesFile starts its buffer with that
 * header, appends each added document's rows, and writes the buffer whenever it reaches
 * kWriteBytes. finish() must be called to write the rest and close the file. naming_ is held by
 * reference, so the DocumentThemeNaming must outlive the file object.
 */
#include "export/document_themes_file.h"

#include "base/number.h"
#include "export/csv_field.h"

namespace coword {
namespace {

// Decimals of the share column, which is occurrences over the document's total.
constexpr int kShareDecimals = 4;
// Rows gathered before they go to the file.
constexpr std::size_t kWriteBytes = 1 << 16;

// Joins the cells with commas and ends the row with LF; each cell's kind tells appendCsvField how
// to write it, UsersText being used for titles and theme names.
void appendCells(std::string& table, std::initializer_list<std::pair<std::string, CsvCell>> cells) {
  bool first = true;
  for (const auto& [text, kind] : cells) {
    if (!first) table += ',';
    first = false;
    appendCsvField(table, text, kind);
  }
  table += '\n';
}

}  // namespace

std::string documentThemesHeader(const DocumentThemeNaming& naming) {
  return naming.descriptions ? "document,title,year,record,theme,name,occurrences,share,dominant\n"
                             : "document,record,theme,name,occurrences,share,dominant\n";
}

void appendDocumentThemeRows(std::string& table, const DocumentValues& document,
                             const std::vector<DocumentTheme>& themes,
                             const DocumentThemeNaming& naming) {
  // The denominator of every share in this document; a zero total yields share 0 below instead of
  // dividing by zero.
  const double total = documentTotal(document);
  const std::size_t dominant = dominantTheme(themes);
  const std::string number = std::to_string(document.document);
  // Record 0 means the document has no record, written as an empty cell.
  const std::string record = document.record > 0 ? std::to_string(document.record) : "";
  // Stays default-constructed, so title and year are empty when descriptions exist but do not list
  // this document.
  DocumentDescription described;
  if (naming.descriptions) {
    if (const auto found = naming.descriptions->find(document.document); found != naming.descriptions->end())
      described = found->second;
  }
  for (const DocumentTheme& theme : themes) {
    // Theme numbers start at 1, so theme 3 takes themeNames[2]; at() throws std::out_of_range for
    // a theme with no name.
    const std::string& name = naming.themeNames.at(theme.theme - 1);
    const std::string occurrences = occurrencesText(theme.occurrences, naming.decimals);
    // For 3 occurrences out of a total of 12, the share is 0.25, rounded to 4 decimals before
    // trimming.
    const std::string share = trimmedText(Number::real(total != 0 ? theme.occurrences / total : 0.0, kShareDecimals));
    const std::string isDominant = theme.theme == dominant ? "yes" : "no";
    const std::string themeNumber = std::to_string(theme.theme);
    if (naming.descriptions) {
      // The cell order must match the nine-column header from documentThemesHeader.
      appendCells(table, {{number, CsvCell::Ours}, {described.title, CsvCell::UsersText},
                          {described.year, CsvCell::Ours}, {record, CsvCell::Ours},
                          {themeNumber, CsvCell::Ours}, {name, CsvCell::UsersText},
                          {occurrences, CsvCell::Ours}, {share, CsvCell::Ours}, {isDominant, CsvCell::Ours}});
    } else {
      // The cell order must match the seven-column header.
      appendCells(table, {{number, CsvCell::Ours}, {record, CsvCell::Ours},
                          {themeNumber, CsvCell::Ours}, {name, CsvCell::UsersText},
                          {occurrences, CsvCell::Ours}, {share, CsvCell::Ours}, {isDominant, CsvCell::Ours}});
    }
  }
}

// rows_ begins as the header, so the header reaches the file with the first write.
DocumentThemesFile::DocumentThemesFile(const std::string& path, const DocumentThemeNaming& naming)
    : naming_(naming), file_(path), rows_(documentThemesHeader(naming)) {}

void DocumentThemesFile::add(const DocumentValues& document, const std::vector<DocumentTheme>& themes) {
  appendDocumentThemeRows(rows_, document, themes, naming_);
  if (rows_.size() >= kWriteBytes) {
    file_.write(rows_);
    rows_.clear();
  }
}

// Writes whatever is left after the last threshold write; a failed write is raised by
// ExportFile::finish, which also removes the file.
void DocumentThemesFile::finish() {
  file_.write(rows_);
  rows_.clear();
  file_.finish();
}

}  // namespace coword
