// The optional last routine of the observed/expected stage: the question, the
// ratio table "obsexp.dbf" (counts divided by the stored expected values), and
// the hand-over to the similarity procedure's ratio use.
#pragma once

namespace coword {

// Asks the question; on any answer but "n" or "N" builds the ratio table and
// runs the similarity procedure on it. Declined, it closes every table and
// resets the output state.
void ratioRoutine();

}  // namespace coword
