#include "corpus/occurrence_matrix.h"

#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/console.h"
#include "base/disk.h"
#include "base/number.h"
#include "base/phase_log.h"
#include "base/trailing_blanks.h"
#include "corpus/corpus_files.h"
#include "corpus/document_files.h"
#include "corpus/line_preparation.h"
#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"
#include "table/record_scanner.h"
#include "table/dbf_format.h"
#include "table/store_failures.h"
#include "table/structure_tables.h"
#include "table/text_transfer.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr int kCountWidth = 7;

// The WORD of every record of the word list in work area 2, in record order.
std::vector<std::string> wordsOfTheList(WorkAreas& db) {
  std::vector<std::string> words;
  db.selectArea(2);
  db.forEachRecord([&] { words.push_back(db.getField("WORD").text()); });
  return words;
}

// Feeds every line of the table to the counter, reading many records at once.
void countLines(Table& lines, int lineField, OccurrenceCounter& counter) {
  const Field& field = lines.fields()[static_cast<std::size_t>(lineField)];
  RecordScanner scanner(lines, 1 << 16);
  std::uint32_t counted = 0;
  while (const char* record = scanner.next()) {
    counter.addLine(std::string_view(record + field.offset, static_cast<std::size_t>(field.width)));
    if (++counted % 1024 == 0) console().poll();  // a document may have millions of lines
  }
}

// A document whose line table holds a line in more than one record is counted
// from its converted copy, each line prepared and normalised whole as the
// line table's records were, so that a phrase across the end of a record
// counts as it does in the line.
void countWholeLines(std::int64_t k, OccurrenceCounter& counter) {
  DocumentLinePreparation lines;
  std::string normalised;
  std::uint32_t counted = 0;
  forEachImportedLine(convertedCopyName(k), [&](std::string_view line) {
    normalizeTermInto(lines.prepared(line), normalised);
    counter.addLine(normalised);
    if (++counted % 1024 == 0) console().poll();
  });
}

// Counts of 0 to 999 take most fields; their text is made once.
class CountTexts {
 public:
  CountTexts() {
    for (int count = 0; count < kCached; ++count) {
      numberToField(Number::integer(count), kCountWidth, 0, cache_[count]);
    }
  }
  // Writes the field text of `count`; false when it does not fit.
  bool write(std::int64_t count, const Field& field, char* out) const {
    if (count >= 0 && count < kCached && field.width == kCountWidth && field.decimals == 0) {
      std::copy(cache_[count], cache_[count] + kCountWidth, out);
      return true;
    }
    return numberToField(Number::integer(count), field.width, field.decimals, out);
  }

 private:
  static constexpr int kCached = 1000;
  char cache_[kCached][kCountWidth];
};

// Appends the document's record and raises "Data width error" for every count
// that left asterisks in its field; those counts are kept, and every word the
// document holds is marked as occurring. Tells whether the document holds any
// word.
bool appendCounts(Table& matrix, const OccurrenceCounter& counter, const CountTexts& texts,
                  std::vector<char>& record, CountedMatrix& counted) {
  record.assign(matrix.recordLength(), ' ');
  std::vector<std::string> overflowed;
  const std::vector<Field>& fields = matrix.fields();
  const std::uint32_t recordNumber = matrix.recordCount() + 1;
  counted.wordOccurs.resize(fields.size(), false);
  bool holdsAnyWord = false;
  for (std::size_t r = 0; r < fields.size(); ++r) {
    const std::int64_t count = r < counter.wordCount() ? counter.count(r) : 0;
    if (count != 0) counted.wordOccurs[r] = holdsAnyWord = true;
    if (!texts.write(count, fields[r], record.data() + fields[r].offset)) {
      overflowed.push_back(fields[r].name);
      counted.overflows.keep(recordNumber, r, Number::integer(count));
    }
  }
  matrix.appendRecord(record.data());
  for (const std::string& field : overflowed) raiseDataWidthError(field);
  return holdsAnyWord;
}

}  // namespace

void createOccurrenceMatrix() {
  ProcedureScope scope("MATRIX");
  WorkAreas& db = workAreas();
  db.selectArea(2);
  db.openTable(kWordListTable);
  disk().remove(kMatrixStructure);
  copyStructureExtended(db, kMatrixStructure);
  db.openTable(kMatrixStructure);
  if (Table* structure = db.table()) {
    structure->rewriteEveryRecord([](char* record) { record[0] = dbf::kDeletedMark; });
  } else {
    raiseWorkareaNotInUse("forEachRecord");
  }
  db.pack();

  // One count field for each word, named by its VARNAME.
  db.selectArea(1);
  db.openTable(kWordListTable);
  std::vector<StructureRow> countFields;
  db.forEachRecord([&] {
    countFields.push_back(
        {std::string(withoutTrailingBlanks(db.getField("VARNAME").text())), 'N', kCountWidth, {}});
  });
  db.selectArea(2);
  appendStructureRows(db, countFields);

  db.openTable(kMatrixStructure);
  disk().remove(kOccurrenceMatrix);
  createFromStructure(db, kOccurrenceMatrix, kMatrixStructure);
  db.closeAllAreas();
}

namespace {

// The point of the counting that "Cancelled at" and "Called from" reports
// show, with the number these reports have always shown: one document's words
// are counted.
constexpr int kCountingDocument = 126;

}  // namespace

CountedMatrix countOccurrencesForAll(std::int64_t lastDocument,
                                     const DocumentsWithLongLines& longLines) {
  ProcedureScope scope("COUNTING");
  WorkAreas& db = workAreas();
  db.selectArea(3);
  db.openTable(kOccurrenceMatrix);
  db.selectArea(2);
  db.openTable(kWordListTable);
  OccurrenceCounter counter(wordsOfTheList(db));
  const CountTexts texts;
  std::vector<char> record;
  CountedMatrix counted;

  for (std::int64_t k = 1; k <= lastDocument; ++k) {
    scope.at(kCountingDocument);
    db.selectArea(1);
    db.openTable(lineTableName(k));
    counter.clear();
    Table* lines = db.table();
    if (!lines && counter.wordCount() > 0) {
      db.goTop();  // a line table that could not be opened: raises "Workarea not in use"
    } else if (lines && counter.wordCount() > 0) {
      const int lineField = lines->findField("LINE");
      if (lineField < 0) {
        db.getField("LINE");  // raises "Variable does not exist"
      } else if (longLines.contains(k)) {
        countWholeLines(k, counter);
      } else {
        countLines(*lines, lineField, counter);
      }
    }
    if (Table* matrix = db.table(3)) {
      if (appendCounts(*matrix, counter, texts, record, counted)) counted.documentsWithWords.push_back(k);
    } else {
      db.selectArea(3);
      db.appendBlank();  // raises "Workarea not in use"
    }
    reportDocumentProgress(k, lastDocument);
    console().poll();
  }
  return counted;
}

}  // namespace coword
