#include "observed/empty_documents.h"

#include <string_view>
#include <vector>

#include "base/console.h"
#include "base/number.h"
#include "observed/observed_files.h"
#include "observed/observed_values.h"
#include "observed/stage_tables.h"
#include "table/record_scanner.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// Which records of the expected-value table have a row total of 0.
std::vector<bool> emptyRecords(Table& expected, const OverflowedCells& kept) {
  std::vector<bool> empty;
  const int margin = expected.findField("ROWMARGIN");
  if (margin < 0) {
    workAreas().getField("2", "ROWMARGIN");  // raises "Variable does not exist"
    return empty;
  }
  const Field& field = expected.fields()[static_cast<std::size_t>(margin)];
  RecordScanner scanner(expected);
  while (const char* record = scanner.next()) {
    if (scanner.recordNumber() % 256 == 0) console().poll();
    const std::string_view text(record + field.offset, static_cast<std::size_t>(field.width));
    empty.push_back(cellValue(kept, scanner.recordNumber(), static_cast<std::size_t>(margin), text,
                              field.width, field.decimals) == Number::integer(0));
  }
  return empty;
}

// Marks the records and tells whether any was marked.
bool markRecords(Table& table, const std::vector<bool>& marked) {
  bool any = false;
  for (std::size_t k = 0; k < marked.size(); ++k) {
    if (!marked[k]) continue;
    table.goTo(static_cast<std::int64_t>(k) + 1);
    table.markDeleted();
    any = true;
  }
  return any;
}

}  // namespace

KeptMatrixValues removeEmptyDocuments(const KeptMatrixValues& kept) {
  WorkAreas& db = workAreas();
  db.closeAllAreas();
  deleteIfExists(kRatioTable);
  deleteIfExists(kDifferenceTable);
  Table* matrix = openInArea(1, "matrix");
  Table* expected = openInArea(2, kExpectedTable);
  if (matrix == nullptr || expected == nullptr) return kept;

  const std::vector<bool> empty = emptyRecords(*expected, kept.expected);
  const bool expectedMarked = markRecords(*expected, empty);
  // Each matrix record goes with the expected record of the same number; a
  // matrix record beyond the last of those meets the end position, whose row
  // total reads as 0.
  std::vector<bool> matrixEmpty(matrix->recordCount(), true);
  for (std::size_t k = 0; k < matrixEmpty.size() && k < empty.size(); ++k) matrixEmpty[k] = empty[k];
  const bool matrixMarked = markRecords(*matrix, matrixEmpty);

  // A pack with nothing marked leaves a table as it is; skip its pass.
  if (matrixMarked) {
    db.selectArea(1);
    db.pack();
  }
  if (expectedMarked) {
    db.selectArea(2);
    db.pack();
  }
  db.closeAllAreas();
  return {kept.counts.afterPack(matrixEmpty), kept.expected.afterPack(empty)};
}

}  // namespace coword
