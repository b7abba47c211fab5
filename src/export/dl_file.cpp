/*
 * Writes the co-occurrence table as a DL file by sending console lines to the report channel's
 * print file: a header with the table's record count as N, one label per record of the words
 * table, then the value rows. The co-occurrence table is opened twice, first for its record count,
 * then, after the labels, for its rows from the top.
 */
#include "export/dl_file.h"

#include "base/console.h"
#include "base/disk.h"
#include "base/report_channel.h"
#include "export/value_row.h"
#include "similarity/display_label.h"
#include "table/work_areas.h"

namespace coword {

void writeDlFile(const std::string& cooccurrenceTable, const std::string& fileName,
                 const OverflowedCells& kept) {
  WorkAreas& db = workAreas();
  ReportChannel& channel = reportChannel();
  Console& out = console();

  db.openTable(cooccurrenceTable);
  disk().remove(fileName);
  channel.setPrinting(true);
  // Console echo is off, so the lines go only to the print file.
  channel.setConsoleEcho(false);
  channel.openPrintFile(fileName);
  out.writeLine("DL");
  out.writeLine("N=" + trimmedText(db.recordCount()));
  out.writeLine("FORMAT = FULLMATRIX DIAGONAL PRESENT");
  out.writeLine("LABELS:");

  db.openTable("words");
  // One label per record of the words table, in its record order, shown as displayLabel gives it
  // and as dlLabel writes it.
  db.forEachRecord([&] { out.writeLine(dlLabel(displayLabel(db.getField("WORD").text()))); });

  db.openTable(cooccurrenceTable);
  db.goTop();
  out.writeLine("DATA:");
  // With no table in the area no rows are written, though "DATA:" and the closing empty line still
  // are.
  if (Table* table = db.table()) writeValueRows(*table, kept);
  out.writeLine();
  // Printing is turned off only after the closing empty line has been written.
  channel.setPrinting(false);
}

}  // namespace coword
