#include "ui/run_signals.h"

#include <signal.h>
#include <sys/time.h>
#include <time.h>

#include <array>

#include "base/key.h"
#include "ui/terminal_mode.h"

namespace coword {
namespace {

constexpr int kPollIntervalMicroseconds = 50'000;

volatile std::sig_atomic_t pollDue = 0;
volatile std::sig_atomic_t breakCount = 0;
volatile std::sig_atomic_t interruptCount = 0;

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

// A second cancel while the first is still unanswered ends the process: the
// run is stuck somewhere that never polls.
void onBreak(int signal) {
  if (breakCount > 0) dieRescued(signal);
  breakCount = 1;
  pollDue = 1;
}

void onInterrupt(int signal) {
  if (interruptCount > 0) dieRescued(signal);
  interruptCount = 1;
  pollDue = 1;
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
  breakCount = 0;
  interruptCount = 0;
  handle(SIGHUP, onBreak, false);
  handle(SIGTERM, onBreak, false);
  // Fatal signals another tool already watches (a sanitizer) stay with it.
  for (int signal : kFatalSignals) handle(signal, onFatal, true);
  if (options.interruptCancels) {
    handle(SIGINT, onInterrupt, false);
  } else {
    handle(SIGINT, onFatal, true);
  }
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
  if (interruptCount > 0) {
    interruptCount = 0;
    return keys::kInterrupt;
  }
  if (breakCount > 0) {
    breakCount = 0;
    return keys::kBreak;
  }
  return std::nullopt;
}

volatile std::sig_atomic_t* pollDueFlag() {
  return &pollDue;
}

}  // namespace coword
