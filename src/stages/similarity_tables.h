// The first part of the similarity procedure: its tables. The empty
// co-occurrence and cosine tables made from a structure table, the sums of the
// working copy's document records and their norms record, and both result
// tables filled cell by cell. A value too wide for its field leaves asterisks
// in the table; it is kept (OverflowedCells) for the steps that read the cell
// again.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/number.h"
#include "similarity/column_norms.h"
#include "similarity/cosine.h"
#include "similarity/document_sums.h"
#include "stages/similarity_procedure.h"
#include "table/overflowed_cells.h"
#include "table/record_scanner.h"

namespace coword {

class Table;

// The table of a work area that a step needs. An empty area raises
// "Workarea not in use", as any record command there would, which offers
// nothing but quitting; the run ends there.
Table& areaTable(int area, const char* command);

// The empty co-occurrence and cosine tables: the structure source's fields,
// copied into the structure table "temp.dbf" and given each table's width
// and decimals.
void createResultTables(const SimilarityParameters& use);

// Gives each result table N blank records, one per word, to be filled in place.
void prepareResultTables(const SimilarityParameters& use);

// The document records of the working copy, front to back in blocks.
class DocumentRecords : public RecordSource {
 public:
  DocumentRecords(Table& table, std::uint32_t documents) : table_(table), documents_(documents) {}
  void rewind() override;
  bool next(std::string_view& record) override;

 private:
  Table& table_;
  std::uint32_t documents_;
  std::unique_ptr<RecordScanner> scanner_;
  std::uint32_t read_ = 0;
};

// The sums of the working copy's document records: in one pass, unless the
// caller brought a gathering of its own (a program that checks the run's
// files against plain per-column and per-pair loops). The gathering travels
// as a parameter rather than as a run-wide hook, so that nothing is left
// behind for the next run of the procedure.
// `kept`: the analysed table's values too wide for their fields.
std::unique_ptr<ColumnSums> gatherSums(const SumsGathering& gathering,
                                       const std::vector<Field>& fields, RecordSource& records,
                                       const OverflowedCells& kept);

// Stores each column's sum of squares in the working copy's norms record.
OverflowedCells storeNorms(Table& workingCopy, std::uint32_t normsRecord, const ColumnNorms& norms);

// Fills the co-occurrence table (work area 2): every off-diagonal cell; the
// diagonal stays blank.
OverflowedCells storeCooccurrences(const ColumnSums& sums);

// Fills the cosine table (work area 3) from the stored co-occurrences and
// norms.
CosineMatrix storeCosines(Table& workingCopy, std::uint32_t normsRecord,
                          const OverflowedCells& keptNorms, const OverflowedCells& keptCells);

}  // namespace coword
