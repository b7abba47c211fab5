// Runs a shell command for a test and keeps what it printed (standard output
// and standard error together) and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace coword::testing {

struct CommandOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string output;
};

inline CommandOutcome runShellCommand(const std::string& command) {
  CommandOutcome outcome;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The Debian packages install into the system's interpreter, which need not be
// the first python3 on the path.
inline std::string systemPython() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

}  // namespace coword::testing
