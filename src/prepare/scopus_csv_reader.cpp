// Scopus's CSV export: a header line naming the columns, then one row a
// record (RFC 4180, csv_rows.h). The older and the current exports name the
// columns alike but put them in other orders and add others.
#include "prepare/csv_rows.h"
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/header_columns.h"
#include "prepare/record_columns.h"

namespace coword {
namespace {

// What Scopus writes where a record has no abstract.
constexpr std::string_view kNoAbstract = "[No abstract available]";

constexpr RecordColumnNames kScopusColumns = {
    "Title", "Abstract", "Author Keywords", "Index Keywords", "Year", "Authors", "Source title",
    "DOI",   "EID",
};

ExportRecord recordOf(const std::vector<std::string>& row, const RecordColumns& columns) {
  ExportRecord record = columns.recordOf(row);
  if (trimmedText(record.abstract) == kNoAbstract) record.abstract.clear();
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
  DelimitedRowReader rows(text, ',');
  std::vector<std::string> row;
  if (!rows.next(row)) return;
  const RecordColumns columns(row, kScopusColumns);
  while (rows.next(row)) {
    if (rows.quoteLeftOpen()) {
      out.problem(rows.rowLine(),
                  "a quoted cell is not closed before the end of the file: the row is left out");
      return;
    }
    if (isBlankRow(row)) continue;
    out.handOn(recordOf(row, columns), rows.rowLine());
  }
}

}  // namespace coword
