// The texts that end a run early: the cancel report and the failure report
// after Quit, both naming the active procedures and where each stands.
#pragma once

#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/failure.h"

namespace coword {

// "NAME(point)", the way every report names a procedure and its point.
std::string describeCallLevel(const CallLevel& level);

// CR LF, "Cancelled at: ", then one line per level, innermost first, each
// ending with CR LF.
std::string cancelReport(const std::vector<CallLevel>& levels);

// CR LF, the failure message (with one blank and the note when there is one),
// then per level, innermost first, CR LF and "Called from NAME(point)  ".
std::string quitReport(const Failure& failure, const std::vector<CallLevel>& levels);

// The exit status of a run ended by a cancel key: for a key that stands for
// a signal, 128 + its number (130 Ctrl+C, 143 SIGTERM, 129 SIGHUP), as a
// shell reports a program the signal ended; 0 for Alt+C and the break key.
int cancelStatus(int cancelKey);

// The run ended with a status cancelStatus gives for a signal.
bool stoppedBySignal(int exitStatus);

// Writes the cancel report to the error output and ends the run with its
// cancelStatus.
[[noreturn]] void cancelRun(int cancelKey);

}  // namespace coword
