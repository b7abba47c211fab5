// The observed/expected steps written the plain way, record by record through
// the work areas one field at a time (the stage's counterpart of
// tests/observed/reference_loops.h): one pass per word over whole tables.
// Slow by design; the stage must leave the same files, byte for byte,
// and raise the same failures in the same order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "base/word_statistics.h"
#include "table/overflowed_cells.h"
#include "table/work_areas.h"

namespace coword::testing {

// Values too wide for their fields, by table ("matrix"), record and field name
// (upper case): every later read of such a field takes the value, not the 0
// its asterisks read as.
class KeptFields {
 public:
  // The counts of "matrix.dbf" that did not fit.
  static KeptFields ofCounts(const OverflowedCells& counts);
  // The value of a field of the current area's record, kept or as read.
  Number read(WorkAreas& db, const std::string& table, const std::string& field) const;
  // putField, keeping the value when its field shows asterisks.
  void store(WorkAreas& db, const std::string& table, const std::string& field, const Number& value);
  // What a table keeps, as the program hands it on.
  OverflowedCells cellsOf(const std::string& table) const;
  // The kept values of `from` are those of `to` too (a copy of the table).
  void copy(const std::string& from, const std::string& to);
  // The table's records packed: those marked in `removed` (record - 1) go.
  void pack(const std::string& table, const std::vector<bool>& removed);
  std::string text(const std::string& table, std::uint32_t record, const std::string& field) const;
  bool holds(const std::string& table, std::uint32_t record, const std::string& field) const;

 private:
  std::map<std::tuple<std::string, std::uint32_t, std::string>, Number> values_;
};

// Expected values and chi-square tables, then the word statistics.
void referenceObservedTables(KeptFields& kept);
// Empty-document removal.
void referenceRemoveEmptyDocuments(KeptFields& kept);
// The ratio table, as the routine builds it after a yes.
void referenceRatioTable(KeptFields& kept);
// The word statistics as words.dbf stores them, read back field by field; a
// statistic too wide for its field is handed on as its value.
WordStatistics referenceWordStatistics(const KeptFields& kept);

}  // namespace coword::testing
