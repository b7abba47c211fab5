#include "ui/run_reports.h"

#include "base/error_output.h"
#include "base/key.h"

namespace coword {
namespace {

constexpr int kInterruptedStatus = 130;

}  // namespace

std::string describeCallLevel(const CallLevel& level) {
  return level.name + "(" + std::to_string(level.line) + ")";
}

std::string cancelReport(const std::vector<CallLevel>& levels) {
  std::string report = "\r\nCancelled at: ";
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

int cancelStatus(int cancelKey) { return cancelKey == keys::kInterrupt ? kInterruptedStatus : 0; }

void cancelRun(int cancelKey) {
  writeErrorOutput(cancelReport(activeCallLevels()));
  throw RunStopped(cancelStatus(cancelKey), "run cancelled");
}

}  // namespace coword
