// The observed/expected stage of the run: expected values and chi-square
// tables, the word statistics, the removal of empty documents, and the
// optional ratio routine.
#pragma once

#include "stages/stage_settings.h"
#include "table/overflowed_cells.h"

namespace coword {

// `counts`: the counts too wide for the fields of "matrix.dbf".
void chisqStage(const StageSettings& settings, const OverflowedCells& counts = {});

}  // namespace coword
