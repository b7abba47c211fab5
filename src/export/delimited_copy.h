// The analysed table as comma-delimited text for statistics software, after
// its values below a threshold (1 for counts, 0.001 for ratios) were set to 0
// in the table itself.
#pragma once

#include <string>

#include "base/number.h"
#include "table/overflowed_cells.h"

namespace coword {

// Opens the table in the current area, clears it and writes the copy, which
// ends with its last line (no 0x1A); the table stays open at its end position.
// `kept`: the table's values too wide for their fields, which the copy shows.
void writeDelimitedCopy(const std::string& table, const Number& threshold,
                        const std::string& fileName, const OverflowedCells& kept = {});

// Stores 0 in every numeric field of the current area's table whose value is
// below the threshold; the table is read in blocks and only the records that
// change are written. A field too narrow for its value is judged by the kept
// value, so its asterisks stay unless that value is below the threshold.
void clearValuesBelow(const Number& threshold, const OverflowedCells& kept = {});

}  // namespace coword
