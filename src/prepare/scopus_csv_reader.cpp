// Scopus's CSV export: a header line naming the columns, then one row a
// record (RFC 4180, csv_rows.h). The older and the current exports name the
// columns alike but put them in other orders and add others.
#include "prepare/csv_rows.h"
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/header_columns.h"

namespace coword {
namespace {

// What Scopus writes where a record has no abstract.
constexpr std::string_view kNoAbstract = "[No abstract available]";

struct ScopusColumns {
  int title, abstract, authorKeywords, indexKeywords, year, authors, source, doi, eid;

  explicit ScopusColumns(const std::vector<std::string>& header)
      : title(columnOf(header, "Title")),
        abstract(columnOf(header, "Abstract")),
        authorKeywords(columnOf(header, "Author Keywords")),
        indexKeywords(columnOf(header, "Index Keywords")),
        year(columnOf(header, "Year")),
        authors(columnOf(header, "Authors")),
        source(columnOf(header, "Source title")),
        doi(columnOf(header, "DOI")),
        eid(columnOf(header, "EID")) {}
};

ExportRecord recordOf(const std::vector<std::string>& row, const ScopusColumns& columns) {
  ExportRecord record;
  record.title = cellOf(row, columns.title);
  const std::string_view abstract = trimmedText(cellOf(row, columns.abstract));
  if (abstract != kNoAbstract) record.abstract = abstract;
  appendItems(record.keywords, cellOf(row, columns.authorKeywords), ';');
  appendItems(record.keywords, cellOf(row, columns.indexKeywords), ';');
  record.year = cellOf(row, columns.year);
  record.authors = cellOf(row, columns.authors);
  record.source = cellOf(row, columns.source);
  record.doi = cellOf(row, columns.doi);
  record.recordId = cellOf(row, columns.eid);
  return record;
}

bool isBlankRow(const std::vector<std::string>& row) {
  for (const std::string& cell : row) {
    if (!trimmedText(cell).empty()) return false;
  }
  return true;
}

}  // namespace

bool isScopusHeader(const std::vector<std::string>& header) {
  return columnOf(header, "Title") != kNoColumn &&
         (columnOf(header, "EID") != kNoColumn || columnOf(header, "Source title") != kNoColumn);
}

void readScopusCsv(std::string_view text, RecordHandOver& out) {
  CsvRows rows(text, ',');
  std::vector<std::string> row;
  if (!rows.next(row)) return;
  const ScopusColumns columns(row);
  while (rows.next(row)) {
    if (rows.quoteLeftOpen()) {
      out.problem(rows.rowLine(), "a quoted cell is not closed before the end of the file: the row is left out");
      return;
    }
    if (isBlankRow(row)) continue;
    out.handOn(recordOf(row, columns), rows.rowLine());
  }
}

}  // namespace coword
