// The ratio table "obsexp.dbf": each count of the occurrence matrix divided by
// the expected value the expected-value table stores for it.
#pragma once

#include "observed/empty_documents.h"
#include "table/overflowed_cells.h"

namespace coword {

// Builds "obsexp.dbf" from "matrix.dbf" and "expected.dbf" (structure through
// "temp.dbf"), one record per record of the matrix, reading the kept values
// where those tables' fields were too narrow. Leaves matrix, expected and
// obsexp open in areas 1 to 3, the ratio table's pointer leading the other two
// by record number. Returns the ratios too wide for their fields.
OverflowedCells buildRatioTable(const KeptMatrixValues& kept = {});

}  // namespace coword
