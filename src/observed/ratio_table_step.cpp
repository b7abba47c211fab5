/*
 * Builds obsexp.dbf: the matrix structure, resized to cells of 11 with 3 decimals, creates the
 * empty table through temp.dbf. The matrix and expected tables are then scanned in step, and each
 * record is formatted by RatioTable and appended. Ratios too wide are kept with their record and
 * word and raised as width errors when met. Finally the three areas are linked by relations.
 */
#include "observed/ratio_table_step.h"

#include <cassert>
#include <string>

#include "base/console.h"
#include "observed/observed_files.h"
#include "observed/observed_values.h"
#include "observed/ratio_table.h"
#include "observed/stage_tables.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword {
namespace {

OverflowedCells fillRatioTable(Table& matrix, Table& expected, Table& ratioTable,
                               const KeptMatrixValues& kept) {
  const int words = ratioTable.fieldCount();
  assert(matrix.fieldCount() == words);
  // With no words the width is 0, and every record is just its deletion mark.
  const int countWidth = words > 0 ? matrix.fields()[0].width : 0;
  RatioTable ratio(words, countWidth);
  assert(ratioTable.recordLength() == ratio.recordLength());
  assert(matrix.recordLength() == 1 + static_cast<std::size_t>(words * countWidth));
  // Stands in for expected records when that table runs out before the matrix.
  const std::string blankExpected(expected.recordLength(), ' ');
  const bool expectedFits =
      expected.recordLength() == 1 + static_cast<std::size_t>(words) * kCellWidth + kMarginWidth;
  assert(expectedFits);
  OverflowedCells keptRatios;
  // Reached only with asserts off: a mismatched expected layout writes no records.
  if (!expectedFits) return keptRatios;

  RecordScanner counts(matrix), expectedValues(expected);
  RecordAppender appender(ratioTable, ratio.recordLength());
  while (const char* countRecord = counts.next()) {
    if (counts.recordNumber() % 64 == 0) console().poll();
    const char* expectedRecord = expectedValues.next();
    if (expectedRecord == nullptr) expectedRecord = blankExpected.data();
    const std::uint32_t record = counts.recordNumber();
    const std::vector<RatioTable::Overflow>& overflows = ratio.format(
        countRecord + 1, expectedRecord + 1, appender.next(), record, kept.counts, kept.expected);
    if (overflows.empty()) continue;
    // Records formatted so far are flushed before any error is raised for this one.
    appender.flush();
    for (const RatioTable::Overflow& overflow : overflows) {
      const auto w = static_cast<std::size_t>(overflow.word);
      // Kept at 3 decimals, the precision the field would have stored.
      keptRatios.keep(record, w, Number::real(overflow.value, kRatioDecimals));
      raiseDataWidthError(ratioTable.fields()[w].name);
    }
  }
  appender.flush();
  return keptRatios;
}

}  // namespace

OverflowedCells buildRatioTable(const KeptMatrixValues& kept) {
  WorkAreas& db = workAreas();
  // The structure is taken from matrix in area 1 before the three tables are reopened in areas 1
  // to 3.
  db.selectArea(1);
  db.openTable("matrix");
  writeResizedStructure(kRatioWidth, kRatioDecimals);
  deleteIfExists(kRatioTable);
  db.beginMaking(kRatioTable);
  createFromStructure(db, kRatioTable, kStageStructure);

  Table* matrix = openInArea(1, "matrix");
  Table* expected = openInArea(2, kExpectedTable);
  Table* ratioTable = openInArea(3, kRatioTable);
  // If any table failed to open, no kept ratios are returned.
  if (matrix == nullptr || expected == nullptr || ratioTable == nullptr) return {};
  OverflowedCells keptRatios = fillRatioTable(*matrix, *expected, *ratioTable, kept);
  db.finishMaking(kRatioTable);

  // Reading through the ratio table lines up all three on one record number.
  db.selectArea(2);
  db.setRelation("1");
  db.selectArea(3);
  db.setRelation("2");
  db.goTop();
  return keptRatios;
}

}  // namespace coword
