#include "stages/ratio_routine.h"

#include "observed/ratio_question.h"
#include "observed/ratio_table_step.h"
#include "stages/similarity_procedure.h"
#include "table/full_reset.h"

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
