#include "stages/ratio_routine.h"

#include "stages/ratio_question.h"
#include "observed/ratio_table_step.h"
#include "stages/similarity_procedure.h"
#include "table/full_reset.h"

namespace coword {

bool ratioRoutineAccepted(const StageSettings& settings) {
  return settings.ratioAnswer ? *settings.ratioAnswer : askForRatioRoutine();
}

void ratioRoutine(const StageSettings& settings) {
  if (!ratioRoutineAccepted(settings)) {
    fullReset();
    return;
  }
  buildRatioTable();
  runSimilarityProcedure(SimilarityUse::Ratio, settings);
}

}  // namespace coword
