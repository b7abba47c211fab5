#include "observed/observed_tables_step.h"

#include <array>
#include <cassert>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/console.h"
#include "base/same_bytes.h"
#include "base/trailing_blanks.h"
#include "observed/chisq_tables.h"
#include "observed/observed_files.h"
#include "observed/observed_values.h"
#include "observed/occurrence_counts.h"
#include "observed/stage_tables.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword {
namespace {

struct TablePlace {
  const char* file;
  int area;
};

// File and work area of each table, in ObservedTable order.
constexpr std::array<TablePlace, kObservedTables> kPlaces{{
    {kChisqTable, 2}, {kDifferenceTable, 3}, {kExpectedTable, 6}, {kRatioTable, 7}, {kTfidfTable, 4}}};

constexpr int kMatrixArea = 1;
constexpr int kWordsArea = 5;

std::size_t index(int i) { return static_cast<std::size_t>(i); }

// The occurrence matrix's nonzero counts, read from its table in large blocks,
// one pass at a time; a count too wide for its field is read as kept.
class MatrixCounts : public DocumentCounts {
 public:
  MatrixCounts(Table& matrix, const OverflowedCells& kept) : matrix_(matrix), kept_(kept) {
    for (const Field& field : matrix.fields()) {
      assert(field.isNumeric() && field.decimals == 0);
      zeros_.push_back(std::string(index(field.width - 1), ' ') + "0");
    }
  }
  int words() const override { return matrix_.fieldCount(); }
  void rewind() override { scanner_ = std::make_unique<RecordScanner>(matrix_); }
  bool next(std::vector<WordCount>& counts) override {
    const char* record = scanner_->next();
    if (record == nullptr) return false;
    if (scanner_->recordNumber() % 64 == 0) console().poll();
    counts.clear();
    const std::vector<Field>& fields = matrix_.fields();
    const std::uint32_t recordNumber = scanner_->recordNumber();
    const bool anyKept = !kept_.empty() && kept_.anyInRecord(recordNumber);
    for (int w = 0; w < matrix_.fieldCount(); ++w) {
      const Field& field = fields[index(w)];
      const char* text = record + field.offset;
      if (sameBytes(text, zeros_[index(w)].data(), index(field.width))) continue;
      const Number* keptCount = anyKept ? kept_.find(recordNumber, index(w)) : nullptr;
      const Number count =
          keptCount != nullptr
              ? *keptCount
              : fieldToNumber(std::string_view(text, index(field.width)), field.width, 0);
      assert(count.isInteger());  // a count field holds digits only
      if (count.integerValue() != 0) counts.push_back({w, count.integerValue()});
    }
    return true;
  }

 private:
  Table& matrix_;
  const OverflowedCells& kept_;
  std::vector<std::string> zeros_;
  std::unique_ptr<RecordScanner> scanner_ = std::make_unique<RecordScanner>(matrix_);
};

// The structure of the five tables: the matrix's fields widened, then ROWMARGIN.
void createObservedTables() {
  WorkAreas& db = workAreas();
  // Made empty first and filled together later.
  for (const TablePlace& place : kPlaces) db.beginMaking(place.file);
  db.selectArea(kMatrixArea);
  db.openTable("matrix");
  writeResizedStructure(kCellWidth, kCellDecimals);
  db.appendBlank();
  db.putField("FIELD_NAME", "ROWMARGIN");
  db.putField("FIELD_LEN", Number::integer(kMarginWidth));
  db.putField("FIELD_TYPE", "n");
  createFromStructure(db, kChisqTable, kStageStructure);
  db.closeArea();
  db.selectArea(kPlaces[0].area);
  db.openTable(kPlaces[0].file);
  deleteIfExists(kExpectedTable);
  for (const char* copy : {kExpectedTable, kDifferenceTable, kTfidfTable, kRatioTable}) copyTable(db, copy);
  openInArea(6, kExpectedTable);
  openInArea(7, kRatioTable);
  openInArea(3, kDifferenceTable);
  openInArea(4, kTfidfTable);
  openInArea(kMatrixArea, "matrix");
}

// Whether a later step reads the table. The difference and first ratio tables
// are deleted unread once the documents without words are removed (the word
// list keeps their sums), so their records are only written when a value too
// wide is raised here: a run that stops there leaves every table whole.
constexpr std::array<bool, kObservedTables> kReadLater{true, false, true, false, true};

// Formats every table record by record, appending the records of the tables
// `written` picks to their files and dropping the others'. False when a table
// is not open.
bool formatRecords(ChisqTables& tables, const std::array<bool, kObservedTables>& written) {
  WorkAreas& db = workAreas();
  std::array<std::unique_ptr<RecordAppender>, kObservedTables> appenders;
  std::array<std::string, kObservedTables> dropped;
  std::array<char*, kObservedTables> records{};
  for (int t = 0; t < kObservedTables; ++t) {
    db.selectArea(kPlaces[index(t)].area);
    Table* table = db.tableFor("goTop");
    if (table == nullptr) return false;
    assert(table->recordLength() == tables.recordLength());
    if (written[index(t)]) {
      appenders[index(t)] = std::make_unique<RecordAppender>(*table, tables.recordLength());
    } else {
      dropped[index(t)].resize(tables.recordLength());
      records[index(t)] = dropped[index(t)].data();
    }
  }
  for (std::int64_t d = 0; d < tables.documents(); ++d) {
    if (d % 64 == 0) console().poll();
    for (int t = 0; t < kObservedTables; ++t) {
      if (appenders[index(t)]) records[index(t)] = appenders[index(t)]->next();
    }
    tables.formatRecords(d, records);
  }
  for (const std::unique_ptr<RecordAppender>& appender : appenders) {
    if (appender) appender->flush();
  }
  return true;
}

// Fills the tables and raises what did not fit in the order the word-by-word
// passes would have met it; before that, a second pass over the counts writes
// the tables no later step reads.
void fillObservedTables(ChisqTables& tables, const Table& chisq, DocumentCounts& counts) {
  if (!formatRecords(tables, kReadLater)) return;
  const std::vector<WidthOverflow> overflows = tables.overflowsInLoopOrder();
  if (!overflows.empty()) {
    std::array<bool, kObservedTables> unread{};
    for (int t = 0; t < kObservedTables; ++t) unread[index(t)] = !kReadLater[index(t)];
    ChisqTables again(counts);
    formatRecords(again, unread);
  }
  for (const TablePlace& place : kPlaces) workAreas().finishMaking(place.file);

  for (const WidthOverflow& overflow : overflows) {
    raiseDataWidthError(overflow.step == WidthOverflow::Step::RowTotal
                            ? std::string("ROWMARGIN")
                            : chisq.fields()[index(overflow.word)].name);
  }
}

struct StatisticField {
  WordStatistic statistic;
  int position;
};

// The statistics fields the rebuilt word list has, with their positions.
std::vector<StatisticField> statisticFields(const Table& words, WordStatistics& stored) {
  std::vector<StatisticField> fields;
  for (int s = 0; s < kWordStatistics; ++s) {
    const auto statistic = static_cast<WordStatistic>(s);
    const char* name = statisticFieldName(statistic);
    const int position = words.findField(name);
    if (position < 0) continue;
    stored.fields.emplace_back(name);
    fields.push_back({statistic, position});
  }
  return fields;
}

// A word's statistic as handed forward: the field's text, or the value itself
// where it did not fit.
std::string handedStatistic(Table& words, const StatisticField& field,
                            const ChisqTables& tables, int w) {
  if (w >= 0 && !tables.statistics(w)[static_cast<std::size_t>(field.statistic)].fits) {
    return keptValueText(tables.statistic(w, field.statistic), statisticDecimals(field.statistic));
  }
  return std::string(withoutBlanks(words.text(field.position)));
}

// The word list rebuilt with five more fields, the statistics stored word by
// word in the order WORDFRQ, CHI_SQ, OBS_EXP, TFIDF, OBSEXP; returns them as
// the fields store them, or as the values themselves where they did not fit.
WordStatistics rebuildWordList(const ChisqTables& tables, const Table& matrix) {
  WorkAreas& db = workAreas();
  db.selectArea(kWordsArea);
  db.openTable("words");
  deleteIfExists(kWordListCopy);
  copyTable(db, kWordListCopy);
  deleteIfExists(kStageStructure);
  copyStructureExtended(db, kStageStructure);
  db.openTable(kStageStructure);
  struct NewField {
    const char* name;
    int width;
    int decimals;  // -1: left blank
  };
  for (const NewField& field : {NewField{"WordFrq", kMarginWidth, -1}, NewField{"chi_sq", 12, 6},
                                NewField{"obs_exp", 12, 6}, NewField{"obsexp", 12, 6},
                                NewField{"tfidf", 12, 6}}) {
    db.appendBlank();
    db.putField("FIELD_NAME", field.name);
    db.putField("FIELD_TYPE", "n");
    db.putField("FIELD_LEN", Number::integer(field.width));
    if (field.decimals >= 0) db.putField("FIELD_DEC", Number::integer(field.decimals));
  }
  db.beginMaking("words");
  createFromStructure(db, "words", kStageStructure);
  appendFrom(db, kWordListCopy);
  deleteIfExists(kWordListCopy);

  WordStatistics stored;
  Table* words = db.table();
  if (words == nullptr) return stored;
  const std::vector<StatisticField> fields = statisticFields(*words, stored);
  db.forEachRecord([&] {
    std::string name = db.getField("VARNAME").text();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const int w = matrix.findField(name);
    if (w < 0) {
      db.getField("A", name);  // raises "Variable does not exist"
    } else {
      for (int s = 0; s < kWordStatistics; ++s) {
        const auto statistic = static_cast<WordStatistic>(s);
        db.putField(statisticFieldName(statistic), tables.statistic(w, statistic));
      }
    }
    std::vector<std::string>& row = stored.rows.emplace_back();
    for (const StatisticField& field : fields) row.push_back(handedStatistic(*words, field, tables, w));
  });
  db.finishMaking("words");
  return stored;
}

}  // namespace

ObservedTables buildObservedTables(const OverflowedCells& keptCounts) {
  WorkAreas& db = workAreas();
  createObservedTables();
  Table* matrix = db.table(kMatrixArea);
  Table* chisq = db.table(kPlaces[0].area);
  if (matrix == nullptr || chisq == nullptr) {
    db.tableFor(matrix == nullptr ? kMatrixArea : kPlaces[0].area, "goTop");
    return {};
  }
  MatrixCounts counts(*matrix, keptCounts);
  ChisqTables tables(counts);
  fillObservedTables(tables, *chisq, counts);
  ObservedTables result;
  result.keptExpected = tables.keptCells(ObservedTable::Expected);
  result.statistics = rebuildWordList(tables, *matrix);
  return result;
}

}  // namespace coword
