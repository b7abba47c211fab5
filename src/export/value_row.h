// A table record as one line of numbers: every numeric field's value in its
// trimmed text form, each followed by one blank ("0 4 1 ").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/field.h"
#include "table/overflowed_cells.h"
#include "table/table.h"

namespace coword {

// Appends the trimmed text form of the value a numeric field's text reads as:
// "17", "0.816497", "0.000" for a blank field or one of asterisks.
void appendTrimmedValue(std::string& out, std::string_view fieldText, int width, int decimals);

// The value row of one record; a cell whose value was too wide for its field
// shows the value kept for it.
std::string valueRow(std::string_view record, const std::vector<Field>& fields,
                     const OverflowedCells& kept = {}, std::uint32_t recordNumber = 0);

// Writes the value row of every record of the table, first to last, as one
// line each through the console's line output.
void writeValueRows(Table& table, const OverflowedCells& kept = {});

}  // namespace coword
