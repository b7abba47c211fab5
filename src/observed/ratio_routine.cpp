#include "observed/ratio_routine.h"

#include "driver/full_reset.h"
#include "observed/ratio_question.h"
#include "observed/ratio_table_step.h"

namespace coword {

void ratioRoutine() {
  if (!askForRatioRoutine()) {
    fullReset();
    return;
  }
  buildRatioTable();
  // HAND-OVER: the similarity procedure's ratio use on "obsexp" starts here.
}

}  // namespace coword
