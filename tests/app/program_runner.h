// Runs the real program in the current directory, for the tests that drive it
// from outside: with pipes for its standard streams, or on a pseudo-terminal
// that a small terminal emulator watches.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/terminal_emulator.h"

namespace coword::testing_support {

struct Finished {
  int status = -1;  // exit status, or -1 when killed
  std::string out;
  std::string err;
};

// Standard input from `input` (then end of input), TERM unset.
Finished runWithPipes(const std::vector<std::string>& arguments, const std::string& input);

// The same, calling `watch` with the program's process id every few
// milliseconds while it runs, until `watch` returns true (it may, for example,
// send a signal once a file shows up).
Finished runWithPipes(const std::vector<std::string>& arguments, const std::string& input,
                      const std::function<bool(pid_t)>& watch);

// The program on a pseudo-terminal of 25 rows by 80 columns.
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads the program's output until the screen satisfies the condition;
  // false after a few seconds without.
  bool waitFor(const std::function<bool(const TerminalEmulator&)>& condition);
  bool waitForRow(int row, const std::string& text);
  void type(const std::string& bytes);
  void signal(int number);
  // Reads to the end and returns the exit status (-1 when killed).
  int finish();
  // The terminal's mode as the program left it: canonical input and echo.
  bool cooked() const;
  const TerminalEmulator& screen() const { return terminal_; }

 private:
  bool readSome(int timeoutMs);

  int master_ = -1;
  pid_t child_ = -1;
  TerminalEmulator terminal_{25, 80};
};

}  // namespace coword::testing_support
