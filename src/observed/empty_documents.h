// Removal of the documents without any word occurrence from the occurrence
// matrix and the expected-value table, after the intermediate difference and
// first ratio tables are deleted. The chi-square and tf-idf tables keep every
// document.
#pragma once

#include "table/overflowed_cells.h"

namespace coword {

// Values too wide for the fields of the occurrence matrix and the
// expected-value table, by the records those tables have.
struct KeptMatrixValues {
  OverflowedCells counts;
  OverflowedCells expected;
};

// Expects the observed/expected tables open or not; leaves no table open. A
// document is empty when its row total is 0, read as kept when it did not fit
// its field. Returns the kept values by the records that remain.
KeptMatrixValues removeEmptyDocuments(const KeptMatrixValues& kept = {});

}  // namespace coword
