// The observed/expected stage of the run: expected values and chi-square
// tables, the word statistics, the removal of empty documents, and the
// optional ratio routine.
#pragma once

namespace coword {

void chisqStage();

}  // namespace coword
