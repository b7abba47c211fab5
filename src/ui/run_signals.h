// Signals during a run. A closed terminal window (SIGHUP) and a request to end
// (SIGTERM) count as the break key; in a scripted run Ctrl+C (SIGINT) does too,
// as an interrupt. A timer marks when the next keyboard poll is due, so that
// polling costs a flag test between the polls. Signals that kill the process
// put the terminal back first (rescueTerminal).
#pragma once

#include <csignal>
#include <optional>

namespace coword {

struct RunSignalOptions {
  bool interruptCancels = false;  // SIGINT cancels the run (scripted runs)
  bool pollTimer = false;         // a timer sets the poll flag every 50 ms
};

void installRunSignals(const RunSignalOptions& options);
// Back to the handlers from before, timer stopped.
void uninstallRunSignals();

// A cancel key a signal stands for (keys::kBreak or keys::kInterrupt), taken
// once; none when no such signal came.
std::optional<int> takeSignalKey();

// Set by the timer (and by every cancelling signal) when the keyboard should
// be read; the console clears it when it reads.
volatile std::sig_atomic_t* pollDueFlag();

}  // namespace coword
