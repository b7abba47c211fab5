// The ratio table "obsexp.dbf": each count of the occurrence matrix divided by
// the expected value the expected-value table stores for it.
#pragma once

namespace coword {

// Builds "obsexp.dbf" from "matrix.dbf" and "expected.dbf" (structure through
// "temp.dbf"), one record per record of the matrix. Leaves matrix, expected
// and obsexp open in areas 1 to 3, the ratio table's pointer leading the other
// two by record number.
void buildRatioTable();

}  // namespace coword
