// coword with its quick evaluations taken out: the same run, the same command
// line, the same files, but every step that the program evaluates in one pass
// is computed here by the plain loops that define it, one pass per word or per
// pair of words, every cell through the work areas or the value model's field
// reading. Slow by design; tools/run-benchmark runs it on a small corpus and
// compares every file it leaves with the files of the program.
//
// Replaced: the line tables (each converted copy split into lines and pieces
// of long lines here, every record appended and normalised on its own),
// occurrence counting (each word searched on its own in every line, a
// document with long lines in its lines normalised whole),
// the column, square and product sums of both similarity uses, and the whole
// observed/expected stage (the transcriptions the tests check the stage
// against). Shared with the program: the run sequence, document conversion,
// the preparation of lines and term normalisation, the word list, the table
// store, the cosine step and every export.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/run_phases.h"
#include "base/call_stack.h"
#include "base/number.h"
#include "corpus/document_files.h"
#include "corpus/line_preparation.h"
#include "corpus/line_tables.h"
#include "corpus/occurrence_counting.h"
#include "corpus/term_normalization.h"
#include "export/map_statistics.h"
#include "stages/ratio_routine.h"
#include "stages/reference_stage.h"
#include "stages/similarity_procedure.h"
#include "table/full_reset.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr std::size_t kLineWidth = 1360;

std::vector<std::string> textsOf(WorkAreas& db, const char* field) {
  std::vector<std::string> texts;
  db.forEachRecord([&] { texts.push_back(db.getField(field).text()); });
  return texts;
}

// The text of a converted copy.
std::string convertedCopyOf(std::int64_t k) {
  std::ifstream in(convertedCopyName(k), std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a converted copy as the line tables take them: split at CR LF
// (a final 0x1A is no text, a final CR LF adds no line), each prepared whole.
std::vector<std::string> preparedLines(std::string text) {
  if (!text.empty() && text.back() == '\x1a') text.pop_back();
  std::vector<std::string> lines;
  DocumentLinePreparation preparation;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(preparation.prepared(std::string_view(text).substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

// A prepared line cut into the pieces the line tables store: while longer
// than the field, a piece ending after the last blank among the field's
// width of what remains, or where the width is full without a blank.
std::vector<std::string> piecesOf(std::string line, std::size_t width) {
  std::vector<std::string> pieces;
  while (line.size() > width) {
    const std::size_t blank = line.rfind(' ', width - 1);
    const std::size_t piece = blank == std::string::npos ? width : blank + 1;
    pieces.push_back(line.substr(0, piece));
    line.erase(0, piece);
  }
  pieces.push_back(line);
  return pieces;
}

// The lines a document's words are counted in: the line table's records, or
// for a document with long lines its prepared lines normalised whole.
std::vector<std::string> countedLines(WorkAreas& db, std::int64_t k,
                                      const DocumentsWithLongLines& longLines) {
  if (!longLines.contains(k)) return textsOf(db, "LINE");
  std::vector<std::string> lines;
  for (const std::string& line : preparedLines(convertedCopyOf(k))) lines.push_back(normalizeTerm(line));
  return lines;
}

// One record per document; each count is one word searched alone in every
// line of the document (its lines whole where the line table cut them).
// Returns the counts too wide for their fields, the words that occur and the
// documents that hold any word.
CountedMatrix countOneWordAtATime(std::int64_t lastDocument,
                                  const DocumentsWithLongLines& longLines) {
  ProcedureScope scope("COUNTING");
  WorkAreas& db = workAreas();
  db.selectArea(2);
  db.openTable("words.dbf");
  const std::vector<std::string> words = textsOf(db, "WORD");
  db.selectArea(3);
  db.openTable("matrix.dbf");
  const int fields = db.fieldCount();
  CountedMatrix counted;
  counted.wordOccurs.assign(static_cast<std::size_t>(std::max(fields, 0)), false);
  for (std::int64_t k = 1; k <= lastDocument; ++k) {
    db.selectArea(1);
    db.openTable(lineTableName(k));
    const std::vector<std::string> lines = countedLines(db, k, longLines);
    db.selectArea(3);
    db.appendBlank();
    bool holdsAnyWord = false;
    for (int i = 1; i <= fields; ++i) {
      const auto word = static_cast<std::size_t>(i - 1);
      const std::int64_t count =
          word < words.size() ? countOccurrences(targetOf(words[word]), lines) : 0;
      db.putField(db.fieldName(i), Number::integer(count));
      if (count != 0) counted.wordOccurs[word] = holdsAnyWord = true;
      std::string shown(7, ' ');
      if (!numberToField(Number::integer(count), 7, 0, shown.data())) {
        counted.overflows.keep(static_cast<std::uint32_t>(db.recordNumber()), word,
                               Number::integer(count));
      }
    }
    if (holdsAnyWord) counted.documentsWithWords.push_back(k);
  }
  return counted;
}

// Every line table made record by record through the work areas, each piece
// normalised as a field value.
DocumentsWithLongLines plainLineTables(std::int64_t lastDocument,
                                       const DocumentsTakenAsEmpty& empty) {
  ProcedureScope scope("TEXTPREP");
  WorkAreas& db = workAreas();
  describeLineTables(db);
  DocumentsWithLongLines longLines;
  for (std::int64_t k = 1; k <= lastDocument; ++k) {
    db.openTable("wftemp1.dbf");
    createFromStructure(db, lineTableName(k), "wftemp1.dbf");
    db.openTable(lineTableName(k));
    if (empty.contains(k)) continue;
    for (const std::string& line : preparedLines(convertedCopyOf(k))) {
      std::vector<std::string> pieces = piecesOf(line, kLineWidth);
      if (pieces.size() > 1) longLines.insert(k);
      for (std::string& piece : pieces) {
        piece.resize(kLineWidth, ' ');
        db.appendBlank();
        db.putField("LINE", std::string_view(normalizeTerm(piece) + " "));
      }
    }
  }
  return longLines;
}

// Every sum its own pass over the records, each cell as the value model reads
// the field. Column sums and sums of squares also take the blank norms record
// that follows the documents; products take the documents only.
class PlainSums : public ColumnSums {
 public:
  PlainSums(const std::vector<Field>& fields, RecordSource& records, const OverflowedCells& kept)
      : fields_(fields) {
    records.rewind();
    std::string_view record;
    while (records.next(record)) {
      std::vector<Number>& cells = cells_.emplace_back();
      const auto recordNumber = static_cast<std::uint32_t>(cells_.size());
      for (std::size_t c = 0; c < fields.size(); ++c) {
        const Field& f = fields[c];
        cells.push_back(cellValue(kept, recordNumber, c,
                                  record.substr(static_cast<std::size_t>(f.offset),
                                                static_cast<std::size_t>(f.width)),
                                  f.width, f.decimals));
      }
    }
  }

  std::size_t columns() const override { return fields_.size(); }
  std::int64_t documents() const override { return static_cast<std::int64_t>(cells_.size()); }

  Number columnSum(std::size_t c) const override {
    Number sum = Number::integer(0);
    for (const std::vector<Number>& cells : cells_) sum = sum + cells[c];
    return sum + blank(c);
  }
  Number squareSum(std::size_t c) const override {
    Number sum = Number::integer(0);
    for (const std::vector<Number>& cells : cells_) sum = sum + cells[c] * cells[c];
    return sum + blank(c) * blank(c);
  }
  Number crossSum(std::size_t r, std::size_t c) const override {
    Number sum = Number::integer(0);
    for (const std::vector<Number>& cells : cells_) sum = sum + cells[r] * cells[c];
    return sum;
  }

 private:
  Number blank(std::size_t c) const {
    const Field& f = fields_[c];
    return fieldToNumber(std::string(static_cast<std::size_t>(f.width), ' '), f.width, f.decimals);
  }

  std::vector<Field> fields_;
  std::vector<std::vector<Number>> cells_;  // [document][column]
};

// The sums of the similarity procedure from the plain loops.
std::unique_ptr<ColumnSums> plainSums(const std::vector<Field>& fields, RecordSource& records,
                                      const OverflowedCells& kept) {
  return std::make_unique<PlainSums>(fields, records, kept);
}

void plainChisqStage(const StageSettings& settings, const OverflowedCells& counts) {
  ProcedureScope scope("CHISQ");
  setDecimalsSetting(settings.decimals);
  testing::KeptFields kept = testing::KeptFields::ofCounts(counts);
  testing::referenceObservedTables(kept);
  testing::referenceRemoveEmptyDocuments(kept);
  // The statistics read back from the table: the program hands them forward.
  const WordStatistics statistics = testing::referenceWordStatistics(kept);
  addWordStatisticsToMap(similarityParameters(SimilarityUse::Count).map, statistics);
  if (!ratioRoutineAccepted(settings)) {
    fullReset();
    return;
  }
  testing::referenceRatioTable(kept);
  runSimilarityProcedure(SimilarityUse::Ratio, settings, kept.cellsOf("obsexp"), plainSums);
}

}  // namespace
}  // namespace coword

int main(int argc, char** argv) {
  using namespace coword;
  Phases phases = runPhases();
  phases.cosineStage = [](const StageSettings& settings, const OverflowedCells& counts) {
    runSimilarityProcedure(SimilarityUse::Count, settings, counts, plainSums);
  };
  phases.countOccurrences = [](const RunValues& v, const DocumentsWithLongLines& longLines) {
    return countOneWordAtATime(v.documentCount, longLines);
  };
  phases.makeLineTables = [](const RunValues& v, const DocumentsTakenAsEmpty& empty) {
    return plainLineTables(v.documentCount, empty);
  };
  phases.chisqStage = [](const StageSettings& settings, const OverflowedCells& counts) {
    plainChisqStage(settings, counts);
  };
  return runProgram(argc, argv, phases);
}
