// Web of Science's tab-delimited export: a header line of the field tags
// ("PT", "AU", "TI", ...), then one line a record with its cells apart by
// tabs. Cells are never quoted: a quote in a title is part of it.
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/record_columns.h"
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

constexpr RecordColumnNames kWebOfScienceColumns = {"TI", "AB", "DE", "ID", "PY",
                                                    "AU", "SO", "DI", "UT"};

}  // namespace

void readWebOfScienceTab(std::string_view text, RecordHandOver& out) {
  TextLines lines(text);
  std::vector<std::string_view> cells;
  std::string_view line;
  if (!lines.next(line)) return;
  splitTabs(line, cells);
  const RecordColumns columns(cells, kWebOfScienceColumns);
  while (lines.next(line)) {
    if (trimmedText(line).empty()) continue;
    splitTabs(line, cells);
    out.handOn(columns.recordOf(cells), lines.number());
  }
}

}  // namespace coword
