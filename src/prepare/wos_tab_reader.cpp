// Web of Science's tab-delimited export: a header line of the field tags
// ("PT", "AU", "TI", ...), then one line a record with its cells apart by
// tabs. Cells are never quoted: a quote in a title is part of it.
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/header_columns.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

void splitTabs(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  while (true) {
    const std::size_t tab = line.find('\t');
    cells.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

struct WebOfScienceColumns {
  int title, abstract, authorKeywords, keywordsPlus, year, authors, source, doi, accession;

  explicit WebOfScienceColumns(const std::vector<std::string_view>& header)
      : title(columnOf(header, "TI")),
        abstract(columnOf(header, "AB")),
        authorKeywords(columnOf(header, "DE")),
        keywordsPlus(columnOf(header, "ID")),
        year(columnOf(header, "PY")),
        authors(columnOf(header, "AU")),
        source(columnOf(header, "SO")),
        doi(columnOf(header, "DI")),
        accession(columnOf(header, "UT")) {}
};

ExportRecord recordOf(const std::vector<std::string_view>& row, const WebOfScienceColumns& columns) {
  ExportRecord record;
  record.title = cellOf(row, columns.title);
  record.abstract = cellOf(row, columns.abstract);
  appendItems(record.keywords, cellOf(row, columns.authorKeywords), ';');
  appendItems(record.keywords, cellOf(row, columns.keywordsPlus), ';');
  record.year = cellOf(row, columns.year);
  record.authors = cellOf(row, columns.authors);
  record.source = cellOf(row, columns.source);
  record.doi = cellOf(row, columns.doi);
  record.recordId = cellOf(row, columns.accession);
  return record;
}

}  // namespace

void readWebOfScienceTab(std::string_view text, RecordHandOver& out) {
  TextLines lines(text);
  std::vector<std::string_view> cells;
  std::string_view line;
  if (!lines.next(line)) return;
  splitTabs(line, cells);
  const WebOfScienceColumns columns(cells);
  while (lines.next(line)) {
    if (trimmedText(line).empty()) continue;
    splitTabs(line, cells);
    out.handOn(recordOf(cells, columns), lines.number());
  }
}

}  // namespace coword
