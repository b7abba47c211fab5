// The observed/expected stage of the run: expected values and chi-square
// tables, the word statistics, the removal of empty documents, and the
// optional ratio routine.
#pragma once

#include "stages/stage_settings.h"

namespace coword {

void chisqStage(const StageSettings& settings);

}  // namespace coword
