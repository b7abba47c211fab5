// The optional last routine of the observed/expected stage: the question, the
// ratio table "obsexp.dbf" (counts divided by the stored expected values), and
// the hand-over to the similarity procedure's ratio use.
#pragma once

#include "observed/empty_documents.h"
#include "stages/stage_settings.h"

namespace coword {

// Whether the routine runs: the answer the settings carry (a scripted run's),
// else the question's; any answer but "n" or "N" accepts it.
bool ratioRoutineAccepted(const StageSettings& settings);

// When accepted, builds the ratio table and runs the similarity procedure on
// it. Declined, it closes every table and resets the output state. `kept`:
// the values too wide for the fields of the occurrence matrix and the
// expected-value table.
void ratioRoutine(const StageSettings& settings, const KeptMatrixValues& kept = {});

}  // namespace coword
