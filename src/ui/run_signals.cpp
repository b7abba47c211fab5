#include "ui/run_signals.h"

#include <signal.h>
#include <sys/time.h>
#include <time.h>

#include <array>
#include <cerrno>
#include <utility>

#include "base/key.h"
#include "ui/terminal_mode.h"

namespace coword {
namespace {

constexpr int kPollIntervalMicroseconds = 50'000;

volatile std::sig_atomic_t pollDue = 0;
volatile std::sig_atomic_t interruptCount = 0;
volatile std::sig_atomic_t terminateCount = 0;
volatile std::sig_atomic_t hangUpCount = 0;
volatile std::sig_atomic_t redrawDue = 0;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

struct Saved {
  int signal;
  struct sigaction action;
};
std::array<Saved, 16> saved;
std::size_t savedCount = 0;
bool installed = false;

void dieRescued(int signal) {
  rescueTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void onFatal(int signal) {
  dieRescued(signal);
}

// The run stops at its next poll. The same signal a second time while the
// first is still unanswered ends the process: the run is stuck somewhere that
// never polls.
void noteStop(volatile std::sig_atomic_t& count, int signal) {
  if (count > 0) dieRescued(signal);
  count = 1;
  pollDue = 1;
}

void onInterrupt(int signal) { noteStop(interruptCount, signal); }
void onTerminate(int signal) { noteStop(terminateCount, signal); }
void onHangUp(int signal) { noteStop(hangUpCount, signal); }

void onResize(int) {
  redrawDue = 1;
  pollDue = 1;
}

// Continued after any stop (SIGSTOP too, while the shell may have changed the
// terminal's mode): raw mode again, and the screen drawn anew.
void onContinue(int) {
  const int savedErrno = errno;
  resumeTerminal();
  onResize(SIGCONT);
  errno = savedErrno;
}

// Ctrl+Z: the terminal put back, then the stop itself with the default action,
// and when continued (or when the stop was refused, as for an orphaned process
// group) the terminal taken up again.
void onStop(int signal) {
  const int savedErrno = errno;
  suspendTerminal();
  struct sigaction stop {}, mine{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(signal, &stop, &mine);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(signal, &mine, nullptr);
  onContinue(SIGCONT);
  errno = savedErrno;
}

void onTimer(int) {
  pollDue = 1;
}

void handle(int signal, void (*handler)(int), bool onlyIfDefault) {
  struct sigaction previous {};
  ::sigaction(signal, nullptr, &previous);
  if (onlyIfDefault && previous.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
  saved[savedCount++] = Saved{signal, previous};
}

void setTimer(int microseconds) {
  itimerval timer{};
  timer.it_interval.tv_usec = microseconds;
  timer.it_value.tv_usec = microseconds;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

// Stops the timer for good before the handlers from before come back. A timer
// signal may already be on its way (slow emulators such as valgrind hold one
// back for a while); meeting the default handler it would end the process.
// So the signal is held while the timer stops, one still pending is taken
// here, and only then are the old handlers put back. `held` receives the
// signal mask to return to once they are.
void stopTimer(sigset_t& held) {
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  ::sigprocmask(SIG_BLOCK, &alarm, &held);
  setTimer(0);
  const timespec now{};
  while (::sigtimedwait(&alarm, nullptr, &now) == SIGALRM) {
  }
}

}  // namespace

void installRunSignals(const RunSignalOptions& options) {
  if (installed) uninstallRunSignals();
  installed = true;
  pollDue = 0;
  interruptCount = 0;
  terminateCount = 0;
  hangUpCount = 0;
  redrawDue = 0;
  handle(SIGINT, onInterrupt, false);
  handle(SIGTERM, onTerminate, false);
  handle(SIGHUP, onHangUp, false);
  // Fatal signals another tool already watches (a sanitizer) stay with it.
  for (int signal : kFatalSignals) handle(signal, onFatal, true);
  if (options.jobControl) {
    handle(SIGTSTP, onStop, false);
    handle(SIGCONT, onContinue, false);
  }
  if (options.redrawOnResize) handle(SIGWINCH, onResize, false);
  if (options.pollTimer) {
    handle(SIGALRM, onTimer, false);
    setTimer(kPollIntervalMicroseconds);
  }
}

void uninstallRunSignals() {
  if (!installed) return;
  sigset_t held;
  stopTimer(held);
  while (savedCount > 0) {
    const Saved& entry = saved[--savedCount];
    ::sigaction(entry.signal, &entry.action, nullptr);
  }
  ::sigprocmask(SIG_SETMASK, &held, nullptr);
  installed = false;
}

std::optional<int> takeSignalKey() {
  const std::pair<volatile std::sig_atomic_t*, int> pending[] = {
      {&interruptCount, keys::kInterrupt},
      {&terminateCount, keys::kTerminate},
      {&hangUpCount, keys::kHangUp},
      {&redrawDue, keys::kRedraw},
  };
  for (const auto& [count, key] : pending) {
    if (*count > 0) {
      *count = 0;
      return key;
    }
  }
  return std::nullopt;
}

void stopForJobControl() { ::raise(SIGTSTP); }

volatile std::sig_atomic_t* pollDueFlag() {
  return &pollDue;
}

}  // namespace coword
