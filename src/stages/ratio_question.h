// The question whether to run the additional routine on the observed /
// expected values: its screen and its one-character answer field.
#pragma once

namespace coword {

// Shows the question on the console and edits the answer field until it is
// left. True when the routine is to run: any answer but "n" or "N".
bool askForRatioRoutine();

}  // namespace coword
