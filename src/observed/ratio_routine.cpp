/*
 * Asks about the ratio routine: a no fully resets; a yes builds the ratio table, then runs the
 * similarity procedure on it.
 */
#include "observed/ratio_routine.h"

#include "driver/full_reset.h"
#include "observed/ratio_question.h"
#include "observed/ratio_table_step.h"
#include "similarity/similarity_procedure.h"

namespace coword {

void ratioRoutine() {
  if (!askForRatioRoutine()) {
    fullReset();
    return;
  }
  buildRatioTable();
  runSimilarityProcedure(SimilarityUse::Ratio);
}

}  // namespace coword
