/*
 * Sets every numeric value below a threshold to 0 in the current area's table, then writes the
 * table as comma-delimited text without the end mark. fieldsToClear decides per record which
 * fields change, reading overflowed values from `kept` where the record has any; clearValuesBelow
 * rewrites only those records. writeDelimitedCopy opens, clears, finishes and rewinds the table
 * before exporting.
 */
#include "export/delimited_copy.h"

#include <vector>

#include "base/console.h"
#include "base/disk.h"
#include "base/same_bytes.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"
#include "table/text_transfer.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// The fields of one record that hold a value below the threshold and are not
// already the text of 0.
void fieldsToClear(const char* record, std::uint32_t recordNumber, const std::vector<Field>& fields,
                   const Number& threshold, const std::vector<std::string>& zeroTexts,
                   const OverflowedCells& kept, std::vector<int>& out) {
  out.clear();
  // Whether the record holds any kept cell is asked once, so records without one are read straight
  // from their text.
  const bool anyKept = !kept.empty() && kept.anyInRecord(recordNumber);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (!field.isNumeric()) continue;
    const std::string_view text(record + field.offset, static_cast<std::size_t>(field.width));
    // A field already holding the text of 0 is skipped, so it is not rewritten; zeroTexts holds
    // one text per field, by the same index.
    if (sameText(text, zeroTexts[i])) continue;
    // Where the record has kept cells, cellValue gives the value; otherwise fieldToNumber reads
    // the field's text.
    const Number value = anyKept ? cellValue(kept, recordNumber, i, text, field.width, field.decimals)
                                 : fieldToNumber(text, field.width, field.decimals);
    if (value < threshold) out.push_back(static_cast<int>(i));
  }
}

}  // namespace

void clearValuesBelow(const Number& threshold, const OverflowedCells& kept) {
  WorkAreas& db = workAreas();
  Table* table = db.table();
  // With no table open the error is raised and nothing changes.
  if (!table) {
    raiseWorkareaNotInUse("forEachRecord");
    return;
  }
  const std::vector<Field>& fields = table->fields();
  const Number zero = Number::integer(0);
  const std::vector<std::string> zeroes = zeroTexts(fields);
  RecordScanner scanner(*table);
  std::vector<int> clear;
  while (const char* record = scanner.next()) {
    fieldsToClear(record, scanner.recordNumber(), fields, threshold, zeroes, kept, clear);
    if (clear.empty()) continue;
    // The scanner reads in blocks, so the table is moved to the scanned record before its fields
    // are set.
    table->goTo(scanner.recordNumber());
    for (int field : clear) {
      // A 0 that does not fit its field raises the width error with the field's name; the record's
      // other fields are still set.
      if (!table->setNumber(field, zero))
        raiseDataWidthError(fields[static_cast<std::size_t>(field)].name);
    }
    // The console is polled once per changed record.
    console().poll();
  }
}

void writeDelimitedCopy(const std::string& tableName, const Number& threshold,
                        const std::string& fileName, const OverflowedCells& kept) {
  WorkAreas& db = workAreas();
  db.openTable(tableName);
  clearValuesBelow(threshold, kept);
  // Clearing comes first, then finishMaking, then goTop, so the export starts at the first record
  // of the cleared table.
  db.finishMaking(tableName);
  db.goTop();
  // Any earlier file of that name is removed before the export writes it.
  disk().remove(fileName);
  // Readers of delimited text take a trailing 0x1A for data (an extra row,
  // a text column), so the copy ends with its last line.
  exportDelimited(db, fileName, EndMark::Omit, kept);
}

}  // namespace coword
