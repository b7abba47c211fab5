// The analysed table as comma-delimited text for statistics software, after
// its values below a threshold (1 for counts, 0.001 for ratios) were set to 0
// in the table itself.
#pragma once

#include <string>

#include "base/number.h"

namespace coword {

// Opens the table in the current area, clears it and writes the copy, which
// ends with its last line (no 0x1A); the table stays open at its end position.
void writeDelimitedCopy(const std::string& table, const Number& threshold,
                        const std::string& fileName);

// Stores 0 in every numeric field of the current area's table whose value is
// below the threshold; the table is read in blocks and only the records that
// change are written.
void clearValuesBelow(const Number& threshold);

}  // namespace coword
