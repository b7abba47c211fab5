// The stop signals (SIGINT, SIGTERM, SIGHUP) while this program runs copies of
// itself one after another, as themes over time runs the analysis of each
// period.
//
// Each copy runs in a process group of its own, so a signal reaches it once:
// through this process, whether it came from the terminal (to the foreground
// group, which holds this process only) or from kill. The first stop signal is
// passed on to the copy running then, and no further copy is started; the
// copy stops as a scripted run stops and ends with 128 + the signal's number.
#pragma once

#include <sys/types.h>

namespace coword {

// While it lives, stop signals are noted and passed on instead of ending this
// process; the handlers from before come back when it goes.
class StopForwarding {
 public:
  StopForwarding();
  ~StopForwarding();
  StopForwarding(const StopForwarding&) = delete;
  StopForwarding& operator=(const StopForwarding&) = delete;
};

// The first stop signal noted, 0 when none was.
int requestedStop();

// The copy now running (0: none), which a stop signal is passed on to; one
// noted before it started is passed on at once.
void forwardStopsTo(pid_t child);

}  // namespace coword
