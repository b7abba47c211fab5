/*
 * Ends the run on an unrecoverable error number. unrecoverableError gathers the active call levels
 * and appends an entry with the program path and local time to the crash log. It then hands the
 * number and levels to the run services' unrecoverableExit, or writes its own report to the error
 * output, and leaves through _exit with status 1. crashLogEntry and unrecoverableReport build the
 * texts and do no output themselves.
 */
#include "ui/unrecoverable.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>

#include "base/disk.h"
#include "base/error_output.h"
#include "base/run_services.h"

namespace coword {
namespace {

std::string& programPath() {
  // Until setProgramPath runs, the crash log names the program "coword".
  static std::string path = "coword";
  return path;
}

std::string calledFromLine(const CallLevel& level) {
  std::string line = "Called from " + level.name + "(" + std::to_string(level.line) + ")";
  if (!level.module.empty()) line += " in " + level.module;
  return line;
}

std::string localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  // The date and time as year.month.day hours:minutes:seconds.
  std::strftime(text, sizeof text, "%Y.%m.%d %H:%M:%S", &parts);
  return text;
}

// Adds the entry at the end of the crash log, creating it when missing.
void appendToCrashLog(const std::string& entry) {
  const std::string name = kCrashLogName;
  int error = 0;
  // The log is first opened for exclusive read-write and only created when that fails; when both
  // fail, the entry is dropped without any report.
  std::unique_ptr<File> file = disk().open(name, OpenMode::ReadWriteExclusive, error);
  if (!file) file = disk().open(name, OpenMode::CreateWrite, error);
  if (!file) return;
  const std::int64_t end = file->size();
  // A negative size is taken as zero, so the entry is then written from the start of the file.
  file->writeAt(static_cast<std::uint64_t>(end > 0 ? end : 0), entry.data(), entry.size());
}

}  // namespace

std::vector<RunFile> crashLogFiles() { return {{kCrashLogName, RunFileRole::CrashLog}}; }

// Any number other than the two constants reads "Internal error".
std::string unrecoverableText(int number) {
  switch (number) {
    case kOutOfMemory:
      return "Memory allocation failed";
    case kTooManyNestedFailures:
      return "Too many recursive error handler calls";
    default:
      return "Internal error";
  }
}

std::string crashLogEntry(int number, std::string_view path, std::string_view time,
                          const std::vector<CallLevel>& levels) {
  std::string entry = "Application Internal Error - " + std::string(path) + "\n";
  entry += "Terminated at: " + std::string(time) + "\n";
  entry +=
      "Unrecoverable error " + std::to_string(number) + ": " + unrecoverableText(number) + "\n";
  for (const CallLevel& level : levels) entry += calledFromLine(level) + "\n";
  // Each entry ends with a rule of 72 dashes.
  entry += std::string(72, '-') + "\n";
  return entry;
}

std::string unrecoverableReport(int number, const std::vector<CallLevel>& levels) {
  // The report opens with CR LF, while the call lines end with a bare LF.
  std::string report = "\r\nUnrecoverable error " + std::to_string(number) + ": " +
                       unrecoverableText(number) + "\r\n";
  for (const CallLevel& level : levels) report += calledFromLine(level) + "\n";
  return report;
}

void unrecoverableError(int number) {
  const std::vector<CallLevel> levels = activeCallLevels();
  // The log entry is written before either report, whichever path follows.
  appendToCrashLog(crashLogEntry(number, programPath(), localTime(), levels));
  // A copy: the action may put the previous run services back, its own with them.
  if (const auto action = runServices().unrecoverableExit) {
    action(number, levels);
  } else {
    writeErrorOutput(unrecoverableReport(number, levels));
  }
  ::_exit(1);
}

void setProgramPath(std::string path) {
  programPath() = std::move(path);
}


}  // namespace coword
