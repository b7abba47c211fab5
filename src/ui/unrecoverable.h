// The last resort when the failure handling itself cannot go on: failures
// nested too deep, or memory that cannot be had. The run ends at once with
// status 1, after an entry in the crash log "run_out.log" and a report, which
// the run services' unrecoverableExit gives (and which then puts back what the
// run took over), else the report below on the error output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/call_stack.h"
#include "base/file_catalogue.h"

namespace coword {

inline constexpr int kOutOfMemory = 9001;
inline constexpr int kTooManyNestedFailures = 9003;

// The crash log, the one file this floor writes into the working folder.
inline constexpr char kCrashLogName[] = "run_out.log";
std::vector<RunFile> crashLogFiles();

// The fixed text of an unrecoverable error number.
std::string unrecoverableText(int number);

[[noreturn]] void unrecoverableError(int number);

// The crash log entry, every line ending with LF.
std::string crashLogEntry(int number, std::string_view programPath, std::string_view time,
                          const std::vector<CallLevel>& levels);
// The report on the error output.
std::string unrecoverableReport(int number, const std::vector<CallLevel>& levels);

// The program's path as started, for the crash log. What must happen before
// the process ends (the terminal put back) is one of the run services.
void setProgramPath(std::string path);

}  // namespace coword
