// How the run decides failures: the silent rules of the default failure
// handling first; every other failure is a question to the user, in the alert
// box of an interactive run, or answered by fixed rules in a scripted run.
// Quit writes the failure report to the error output and ends the run with
// status 1. At most 8 failures can be in handling at once; a ninth is an
// unrecoverable error.
#pragma once

#include "base/failure.h"

namespace coword {

class ScreenConsole;

inline constexpr int kMostNestedFailures = 8;

// Asks in the alert box on the console; Esc shows the box again.
FailureHandler interactiveFailureHandling(ScreenConsole& console);

// A scripted run: a data width failure is reported on standard error and
// answered with Default; any other question gets the failure report in words
// (with the alert box's message and the call trace when `verbose`) and Quit.
FailureHandler scriptedFailureHandling(bool verbose = false);

}  // namespace coword
