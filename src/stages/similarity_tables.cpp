#include "stages/similarity_tables.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/disk.h"
#include "base/failure.h"
#include "stages/stage_files.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr int kCosineWidth = 10;
constexpr int kCosineDecimals = 6;

// Sets the sizes of every row of the structure table in the current area.
void setInEveryRecord(int length, int decimals) {
  resizeStructureRows(workAreas(), length,
                      decimals >= 0 ? std::optional<int>(decimals) : std::nullopt);
}

// Adds `count` blank records to the current area's table, a megabyte of them
// to a write: the largest word list's result tables hold 10 MB of blanks each,
// which need not all be in memory at once. A write that fails ends the appending.
void appendBlankRecords(std::int64_t count) {
  WorkAreas& db = workAreas();
  Table* table = db.table();
  if (!table) {
    db.appendBlank();  // raises "Workarea not in use"
    return;
  }
  constexpr std::size_t kBlankBlockBytes = 1 << 20;
  const std::size_t perBlock = std::max<std::size_t>(1, kBlankBlockBytes / table->recordLength());
  auto left = static_cast<std::size_t>(count);
  const std::vector<char> blanks(std::min(left, perBlock) * table->recordLength(), ' ');
  while (left > 0) {
    const std::size_t block = std::min(left, perBlock);
    const std::uint32_t before = table->recordCount();
    table->appendRecords(blanks.data(), block);
    if (table->recordCount() != before + block) return;
    left -= block;
  }
}

// Formats one record field by field into a buffer and hands the whole record
// to the table. A value too wide for its field leaves asterisks and raises the
// data width failure; when the run ends there, the record as far as it got is
// still handed over, so the table holds what was stored before the failure.
class RecordFormatter {
 public:
  explicit RecordFormatter(Table& table) : table_(table), buffer_(table.recordLength(), ' ') {}

  void begin(std::uint32_t recordNumber) {
    table_.goTo(recordNumber);
    std::fill(buffer_.begin(), buffer_.end(), ' ');
  }

  // False when the value did not fit.
  bool put(std::size_t field, const Number& value) {
    const Field& f = table_.fields()[field];
    if (numberToField(value, f.width, f.decimals, buffer_.data() + f.offset)) return true;
    try {
      raiseDataWidthError(f.name);
    } catch (const RunStopped&) {
      finish();
      throw;
    }
    return false;
  }

  void finish() { table_.replaceRecord(buffer_.data()); }

 private:
  Table& table_;
  std::vector<char> buffer_;
};

// The numbers a record holds, the kept values in place of asterisks.
void readRecordValues(const char* record, std::uint32_t recordNumber,
                      const std::vector<Field>& fields, const OverflowedCells& kept,
                      std::vector<Number>& values) {
  values.resize(fields.size());
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const Field& f = fields[c];
    const Number* keptValue = kept.find(recordNumber, c);
    values[c] = keptValue != nullptr
                    ? *keptValue
                    : readNumericCell(
                          std::string_view(record + f.offset, static_cast<std::size_t>(f.width)),
                          f.width, f.decimals);
  }
}

}  // namespace

void DocumentRecords::rewind() {
  scanner_ = std::make_unique<RecordScanner>(table_);
  read_ = 0;
}

bool DocumentRecords::next(std::string_view& record) {
  if (read_ == documents_) return false;
  const char* bytes = scanner_->next();
  if (!bytes) return false;
  ++read_;
  record = std::string_view(bytes, table_.recordLength());
  return true;
}

std::unique_ptr<ColumnSums> gatherSums(const SumsGathering& gathering,
                                       const std::vector<Field>& fields, RecordSource& records,
                                       const OverflowedCells& kept) {
  if (gathering) return gathering(fields, records, kept);
  return std::make_unique<DocumentSums>(DocumentSums::gather(fields, records, kept));
}

void createResultTables(const SimilarityParameters& use) {
  WorkAreas& db = workAreas();
  // Made empty first and filled later in the procedure.
  db.beginMaking(use.cooccurrenceTable);
  db.beginMaking(use.cosineTable);
  db.selectArea(1);
  db.openTable(use.structureSource);
  disk().remove(kResultStructure);
  copyStructureExtended(db, kResultStructure);
  db.openTable(kResultStructure);
  setInEveryRecord(use.cooccurrenceWidth, use.cooccurrenceDecimals);
  disk().remove(use.cooccurrenceTable + ".dbf");
  createFromStructure(db, use.cooccurrenceTable, kResultStructure);

  db.openTable(kResultStructure);
  setInEveryRecord(kCosineWidth, kCosineDecimals);
  disk().remove(use.cosineTable + ".dbf");
  createFromStructure(db, use.cosineTable, kResultStructure);
}

void prepareResultTables(const SimilarityParameters& use) {
  WorkAreas& db = workAreas();
  for (const auto& [area, name] :
       {std::pair{2, &use.cooccurrenceTable}, std::pair{3, &use.cosineTable}}) {
    db.selectArea(area);
    db.openTable(*name);
    appendBlankRecords(db.fieldCount());
    db.goTop();
  }
}

OverflowedCells storeCooccurrences(const ColumnSums& sums) {
  Table& table = areaTable(2, "goTo");
  RecordFormatter formatter(table);
  OverflowedCells overflows;
  const std::size_t n = sums.columns();
  for (std::size_t r = 0; r < n; ++r) {
    formatter.begin(static_cast<std::uint32_t>(r + 1));
    for (std::size_t c = 0; c < n; ++c) {
      if (c == r) continue;
      const Number value = sums.crossSum(r, c);
      if (!formatter.put(c, value)) overflows.keep(static_cast<std::uint32_t>(r + 1), c, value);
    }
    formatter.finish();
    console().poll();
  }
  return overflows;
}

CosineMatrix storeCosines(Table& workingCopy, std::uint32_t normsRecord,
                          const OverflowedCells& keptNorms, const OverflowedCells& keptCells) {
  std::vector<Number> storedNorms;
  workingCopy.goTo(normsRecord);
  readRecordValues(workingCopy.record(), normsRecord, workingCopy.fields(), keptNorms, storedNorms);
  CosineMatrix cosine(std::move(storedNorms));

  Table& cooccurrence = areaTable(2, "goTo");
  Table& cosines = areaTable(3, "goTo");
  RecordFormatter formatter(cosines);
  RecordScanner rows(cooccurrence);
  const std::size_t n = cooccurrence.fields().size();
  std::vector<Number> cells, values;
  for (std::size_t r = 0; r < n; ++r) {
    const char* record = rows.next();
    if (!record) break;
    readRecordValues(record, static_cast<std::uint32_t>(r + 1), cooccurrence.fields(), keptCells,
                     cells);
    cosine.row(r, cells, values);
    formatter.begin(static_cast<std::uint32_t>(r + 1));
    for (std::size_t c = 0; c < n; ++c) formatter.put(c, values[c]);
    formatter.finish();
    console().poll();
  }
  return cosine;
}

OverflowedCells storeNorms(Table& workingCopy, std::uint32_t normsRecord, const ColumnNorms& norms) {
  OverflowedCells overflows;
  RecordFormatter formatter(workingCopy);
  formatter.begin(normsRecord);
  for (std::size_t c = 0; c < norms.squares.size(); ++c) {
    if (!formatter.put(c, norms.squares[c])) overflows.keep(normsRecord, c, norms.squares[c]);
  }
  formatter.finish();
  return overflows;
}

Table& areaTable(int area, const char* command) {
  Table* table = workAreas().tableFor(area, command);
  if (table) return *table;
  throw RunStopped(1, "workarea not in use");
}

}  // namespace coword
