/*
 * Writes a Pajek network file by switching printing on, opening the report channel's print file
 * and writing each line through the console. The vertex count comes from the cosine table's record
 * count. The vertex lines come from the words table, with sizes from the analysed table's column
 * sums, and the matrix rows come from the cosine table's records.
 */
#include "export/pajek_file.h"

#include "base/console.h"
#include "base/disk.h"
#include "base/report_channel.h"
#include "base/trailing_blanks.h"
#include "export/value_row.h"
#include "similarity/display_label.h"
#include "table/work_areas.h"

namespace coword {

std::string vertexLine(std::int64_t recordNumber, std::string_view label, const Number& columnSum) {
  // The size factor is the natural log of the column sum. For example, a sum of 10 gives 2.302585
  // for both x_fact and y_fact.
  const std::string size = trimmedText(naturalLog(columnSum));
  std::string line = trimmedText(recordNumber);
  line += " \"";
  line += label;
  line += "\" 0.0 0.0 0.0  x_fact ";
  line += size;
  line += " y_fact ";
  line += size;
  return line;
}

void writePajekFile(const std::string& cosineTable, const std::string& fileName,
                    const std::string& analysedTable, const std::vector<Number>& columnSums) {
  WorkAreas& db = workAreas();
  ReportChannel& channel = reportChannel();
  Console& out = console();

  db.selectArea(1);
  db.openTable(cosineTable);
  // Any earlier file of that name is removed before the print file is opened.
  disk().remove(fileName);
  channel.setPrinting(true);
  channel.openPrintFile(fileName);
  // The count is read while work area 1 still holds the cosine table, before the words table
  // replaces it.
  out.writeLine("*Vertices " + trimmedText(db.recordCount()));

  db.selectArea(2);
  db.openTable(analysedTable);
  db.selectArea(1);
  db.openTable("words");
  db.forEachRecord([&] {
    const std::string variable(withoutTrailingBlanks(db.getField("VARNAME").text()));
    const std::string label = displayLabel(db.getField("WORD").text());
    const Table* analysed = db.table(2);
    // If area 2 has no table, or the name is not one of its fields, the value is fetched by area
    // "2" and field name instead.
    const int field = analysed ? analysed->findField(variable) : -1;
    // A name the analysed table lacks raises "Variable does not exist" here.
    const Number sum = field >= 0 ? columnSums.at(static_cast<std::size_t>(field))
                                  : db.getField("2", variable).number();
    // The vertex number is the words record's own record number, not a running count.
    out.writeLine(vertexLine(db.recordNumber(), label, sum));
  });

  // Reopens the cosine table in area 1 in place of the words table, and starts the matrix rows
  // from its first record.
  db.openTable(cosineTable);
  db.goTop();
  out.writeLine("*Matrix ");
  if (Table* table = db.table()) writeValueRows(*table);
  channel.setPrinting(false);
}

}  // namespace coword
