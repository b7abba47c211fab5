/*
 * Decides whether the ratio routine runs: accepted, it builds the ratio table and hands it to the
 * similarity procedure's ratio use; declined, it resets the output state.
 */
#include "stages/ratio_routine.h"

#include "observed/ratio_table_step.h"
#include "stages/ratio_question.h"
#include "stages/similarity_procedure.h"
#include "table/full_reset.h"

namespace coword {

bool ratioRoutineAccepted(const StageSettings& settings) {
  // A scripted answer wins; the question appears only when the settings carry none.
  return settings.ratioAnswer ? *settings.ratioAnswer : askForRatioRoutine();
}

void ratioRoutine(const StageSettings& settings, const KeptMatrixValues& kept) {
  if (!ratioRoutineAccepted(settings)) {
    fullReset();
    return;
  }
  const OverflowedCells keptRatios = buildRatioTable(kept);
  runSimilarityProcedure(SimilarityUse::Ratio, settings, keptRatios);
}

}  // namespace coword
