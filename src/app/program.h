// The program as a whole: reads the command line, takes over the console
// (terminal, plain text or none), installs the failure handling, runs the
// sequence and puts everything back, whichever way the run ends. Returns the
// exit status.
#pragma once

#include "app/run_sequence.h"

namespace coword {

int runProgram(int argc, char** argv, const Phases& phases);

}  // namespace coword
