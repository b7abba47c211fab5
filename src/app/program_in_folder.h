// This program run again, as a child process in another folder: the
// analysis of each period of a themes-over-time run is a whole scripted run
// in the period's own folder, with its own fixed file names and folder lock.
#pragma once

#include <string>
#include <vector>

namespace coword {

struct ChildRun {
  int status = -1;  // exit status; 128 + the signal's number when one ended it; -1 not started
  std::string out;
  std::string err;  // when not started, why, as this program reports it
};

// Runs this program's own executable (/proc/self/exe, never a name looked up
// on the PATH, and no shell) with `arguments` in `folder`, standard input
// from /dev/null, in a process group of its own, and collects both output
// streams. While it runs, stop signals go on to it (stop_forwarding.h).
ChildRun runProgramIn(const std::string& folder, const std::vector<std::string>& arguments);

}  // namespace coword
