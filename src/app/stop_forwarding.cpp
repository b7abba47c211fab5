#include "app/stop_forwarding.h"

#include <signal.h>

#include <array>
#include <cerrno>

namespace coword {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t noted = 0;
volatile sig_atomic_t runningChild = 0;
std::array<struct sigaction, kStopSignals.size()> previous;

void passOn(int signal) {
  const pid_t child = static_cast<pid_t>(runningChild);
  if (child <= 0) return;
  const int savedErrno = errno;
  ::kill(child, signal);
  errno = savedErrno;
}

// Only the first stop signal counts, and is passed on once: a copy that
// meets its stop signal a second time ends without cleaning up.
void onStop(int signal) {
  if (noted != 0) return;
  noted = signal;
  passOn(signal);
}

// The signals held while the running copy changes, so that the handler sees
// either the old copy or the new one, with the note made before.
class StopsHeld {
 public:
  StopsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : kStopSignals) sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &before_);
  }
  ~StopsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

}  // namespace

StopForwarding::StopForwarding() {
  noted = 0;
  runningChild = 0;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = onStop;
    // One stop signal at a time: the handler notes and passes on the first.
    sigemptyset(&action.sa_mask);
    for (int other : kStopSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    ::sigaction(kStopSignals[i], &action, &previous[i]);
  }
}

StopForwarding::~StopForwarding() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int requestedStop() { return noted; }

void forwardStopsTo(pid_t child) {
  const StopsHeld held;
  runningChild = child;
  if (noted != 0) passOn(noted);
}

}  // namespace coword
