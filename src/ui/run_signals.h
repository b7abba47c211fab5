// Signals during a run. Ctrl+C (SIGINT), a request to end (SIGTERM) and a
// closed terminal window (SIGHUP) stop the run as cancel keys do, each with a
// key of its own, so that the run ends with the signal's status after its
// clean-up. A timer marks when the next keyboard poll is due, so that polling
// costs a flag test between the polls. Signals that kill the process put the
// terminal back first (rescueTerminal); a stop for job control (SIGTSTP) puts
// it back for the while, and after it, or after a change of the terminal's
// size (SIGWINCH), the screen is drawn anew.
#pragma once

#include <csignal>
#include <optional>

namespace coword {

struct RunSignalOptions {
  bool pollTimer = false;   // a timer sets the poll flag every 50 ms
  bool jobControl = false;  // the terminal is in raw mode: put it back for a stop
  bool redrawOnResize = false;  // a terminal display: redraw when its size changes
};

void installRunSignals(const RunSignalOptions& options);
// Back to the handlers from before, timer stopped.
void uninstallRunSignals();

// A key a signal stands for (keys::kInterrupt, kTerminate, kHangUp, or
// kRedraw after a stop or a change of size), taken once; none when no such
// signal came.
std::optional<int> takeSignalKey();

// Stops the process as Ctrl+Z does under job control (the terminal put back
// for the while); returns once it is continued.
void stopForJobControl();

// Set by the timer (and by every cancelling signal) when the keyboard should
// be read; the console clears it when it reads.
volatile std::sig_atomic_t* pollDueFlag();

}  // namespace coword
