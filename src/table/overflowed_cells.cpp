/*
 * Keeps overflowed values in a map ordered by record, then by field. That order lets a record's
 * cells be found with one lower bound, and lets a pack renumber them in a single pass.
 */
#include "table/overflowed_cells.h"

#include "base/trailing_blanks.h"

namespace coword {

void OverflowedCells::keep(std::uint32_t record, std::size_t field, const Number& value) {
  cells_.insert_or_assign(Cell{record, field}, value);
}

const Number* OverflowedCells::find(std::uint32_t record, std::size_t field) const {
  if (cells_.empty()) return nullptr;
  const auto found = cells_.find(Cell{record, field});
  return found == cells_.end() ? nullptr : &found->second;
}

bool OverflowedCells::anyInRecord(std::uint32_t record) const {
  // The first cell at or after field 0 of the record belongs to that record if the record has any
  // cells.
  const auto first = cells_.lower_bound(Cell{record, 0});
  return first != cells_.end() && first->first.first == record;
}

OverflowedCells OverflowedCells::afterPack(const std::vector<bool>& removed) const {
  OverflowedCells kept;
  std::uint32_t gone = 0;  // records removed before the current one
  std::uint32_t counted = 1;
  for (const auto& [cell, value] : cells_) {
    // Counts the removed records before this cell's record. With removed = {false, true, false}, a
    // cell of record 3 moves to record 2 and a cell of record 2 is dropped; records past the end
    // of `removed` count as kept.
    for (; counted < cell.first; ++counted) {
      if (counted - 1 < removed.size() && removed[counted - 1]) ++gone;
    }
    const bool isRemoved = cell.first - 1 < removed.size() && removed[cell.first - 1];
    if (!isRemoved) kept.keep(cell.first - gone, cell.second, value);
  }
  return kept;
}

std::string keptValueText(const Number& value, int decimals) {
  constexpr int kWideEnough = 40;
  return std::string(withoutLeadingBlanks(formatNumber(value, kWideEnough, decimals)));
}

Number cellValue(const OverflowedCells& kept, std::uint32_t record, std::size_t field,
                 std::string_view text, int width, int decimals) {
  if (const Number* value = kept.find(record, field)) return *value;
  return fieldToNumber(text, width, decimals);
}

}  // namespace coword
