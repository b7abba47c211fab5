/*
 * Builds the texts that end a run early and the exit status for a cancel key; cancelRun writes the
 * report and throws RunStopped with that status.
 */
#include "ui/run_reports.h"

#include <csignal>

#include "base/error_output.h"
#include "base/key.h"

namespace coword {
namespace {

constexpr int kSignalStatusBase = 128;

}  // namespace

std::string describeCallLevel(const CallLevel& level) {
  return level.name + "(" + std::to_string(level.line) + ")";
}

std::string cancelReport(const std::vector<CallLevel>& levels) {
  std::string report = "\r\nCancelled at: ";
  // Each level ends its own line, so the report ends with CR LF.
  for (const CallLevel& level : levels) report += describeCallLevel(level) + "\r\n";
  return report;
}

std::string quitReport(const Failure& failure, const std::vector<CallLevel>& levels) {
  std::string report = "\r\n" + failureMessage(failure);
  const std::string note = failureNote(failure);
  if (!note.empty()) report += " " + note;
  for (const CallLevel& level : levels) {
    report += "\r\nCalled from " + describeCallLevel(level) + "  ";
  }
  return report;
}

int cancelStatus(int cancelKey) {
  switch (cancelKey) {
    // 128 plus the signal number: SIGINT is 2 on POSIX systems, so Ctrl+C gives 130.
    case keys::kInterrupt: return kSignalStatusBase + SIGINT;
    case keys::kTerminate: return kSignalStatusBase + SIGTERM;
    case keys::kHangUp: return kSignalStatusBase + SIGHUP;
    default: return 0;
  }
}

// The status 0 of a cancel key that stands for no signal is never above 128.
bool stoppedBySignal(int exitStatus) { return exitStatus > kSignalStatusBase; }

void cancelRun(int cancelKey) {
  writeErrorOutput(cancelReport(activeCallLevels()));
  throw RunStopped(cancelStatus(cancelKey), "run cancelled");
}

}  // namespace coword
