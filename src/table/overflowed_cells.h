// Values too wide for their numeric fields. Such a field shows asterisks,
// which read as 0; the step that stored the value keeps it here and hands it
// to every later step that reads the cell, which takes it in place of the 0.
// Where every value fits there is nothing here, and every step reads the
// stored texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number.h"

namespace coword {

class OverflowedCells {
 public:
  // A cell by its record (from 1) and field position (from 0).
  using Cell = std::pair<std::uint32_t, std::size_t>;

  void keep(std::uint32_t record, std::size_t field, const Number& value);
  // The value kept for the cell, or nullptr when the field shows its value.
  const Number* find(std::uint32_t record, std::size_t field) const;
  bool empty() const { return cells_.empty(); }
  bool anyInRecord(std::uint32_t record) const;

  // The same cells once the records whose entry (record - 1) is true are
  // packed away and the rest close up in their order.
  OverflowedCells afterPack(const std::vector<bool>& removed) const;

  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  std::map<Cell, Number> cells_;
};

// The text a field wide enough would hold for a kept value, without leading
// blanks, with the field's decimals: "12345678", "10000000.125".
std::string keptValueText(const Number& value, int decimals);

// The value a numeric cell stands for: the kept value, else its text as read.
Number cellValue(const OverflowedCells& kept, std::uint32_t record, std::size_t field,
                 std::string_view text, int width, int decimals);

}  // namespace coword
