#include "corpus/line_tables.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/console.h"
#include "base/number.h"
#include "base/phase_log.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/corpus_files.h"
#include "corpus/document_files.h"
#include "corpus/line_end_conversion.h"
#include "corpus/line_preparation.h"
#include "corpus/term_normalization.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/text_transfer.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// The field's text replaced by its normalised form with a blank appended,
// cut to the field's width or padded with blanks; `normalised` is room to
// work in.
void normalizeInPlace(char* text, std::size_t width, std::string& normalised) {
  normalizeTermInto(std::string_view(text, width), normalised);
  const std::size_t kept = std::min(normalised.size(), width);
  std::copy_n(normalised.data(), kept, text);
  std::fill(text + kept, text + width, ' ');
}

// Imports the converted copy into the current table, each line prepared
// whole (line_preparation.h), and normalises every record's LINE. A line
// longer than the field goes on in the next records, so that nothing of a
// paragraph written as one line is lost. A new line table, the usual case,
// gets each record normalised on its way in; any other table (an older file
// that had to be opened because a new one could not be created) goes the long
// way, record by record. True when a line went on in a further record.
bool fillLineTable(WorkAreas& db, std::int64_t k) {
  DocumentLinePreparation lines;
  LineImport import{.rewrite = [&lines](std::string_view line) { return lines.prepared(line); },
                    .longLines = LongLines::Continue};
  Table* table = db.table();
  const int line = table ? table->findField("LINE") : -1;
  if (line >= 0 && table->recordCount() == 0) {
    const Field& field = table->fields()[static_cast<std::size_t>(line)];
    std::string normalised;
    import.prepare = [&field, &normalised](char* record) {
      normalizeInPlace(record + field.offset, static_cast<std::size_t>(field.width), normalised);
      console().poll();
    };
    return importFixedWidth(db, convertedCopyName(k), import) > 0;
  }
  const bool continued = importFixedWidth(db, convertedCopyName(k), import) > 0;
  db.forEachRecord([&] {
    db.putField("LINE", std::string_view(normalizeTerm(db.getField("LINE").text()) + " "));
  });
  return continued;
}

}  // namespace

void describeLineTables(WorkAreas& db) {
  db.selectArea(1);
  db.openTable(kWordListStructure);
  db.forEachRecord([&] { db.markDeleted(); });
  db.pack();
  db.appendBlank();
  db.putField("FIELD_NAME", "line");
  db.putField("FIELD_TYPE", "c");
  db.putField("FIELD_LEN", Number::integer(80));
  db.putField("FIELD_DEC", Number::integer(5));
}

namespace {

// The points of the two procedures that "Cancelled at" and "Called from"
// reports show; the numbers are the ones these reports have always shown.
enum LineTablePoint : int {
  kConversionDocument = 78,  // CONVERSION: one document's line ends are converted
  kLineTableDocument = 93,   // TEXTPREP: one document's line table is made
};

}  // namespace

DocumentsTakenAsEmpty convertDocuments(std::int64_t lastDocument) {
  ProcedureScope scope("CONVERSION");
  InputFileNames names;
  DocumentsTakenAsEmpty empty;
  for (std::int64_t k = 1; k <= lastDocument; ++k) {
    scope.at(kConversionDocument);
    if (!convertLineEnds(k, names)) empty.insert(k);
    reportDocumentProgress(k, lastDocument);
    console().poll();
  }
  return empty;
}

DocumentsWithLongLines prepareLineTables(std::int64_t lastDocument,
                                         const DocumentsTakenAsEmpty& empty) {
  ProcedureScope scope("TEXTPREP");
  DocumentsWithLongLines longLines;
  WorkAreas& db = workAreas();
  describeLineTables(db);
  // Every line table comes from the same structure row: it is read from
  // "wftemp1.dbf" for the first document and reused for the others.
  std::vector<FieldSpec> layout;
  for (std::int64_t k = 1; k <= lastDocument; ++k) {
    scope.at(kLineTableDocument);
    if (layout.empty()) {
      db.openTable(kWordListStructure);
      createFromStructure(db, lineTableName(k), kWordListStructure);
      if (db.table()) layout = specsOf(*db.table());
    } else {
      std::unique_ptr<Table> table = Table::create(lineTableName(k), layout);
      if (table) {
        db.placeTable(std::move(table), true);
      } else {
        db.closeArea();  // not created: the area is empty, as after any failed create
      }
    }
    if (!db.table()) db.openTable(lineTableName(k));
    if (!empty.contains(k) && fillLineTable(db, k)) longLines.insert(k);
    reportDocumentProgress(k, lastDocument);
    console().poll();
  }
  return longLines;
}

}  // namespace coword
