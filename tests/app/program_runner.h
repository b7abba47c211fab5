// Runs the real program in the current directory, for the tests that drive it
// from outside: with pipes for its standard streams, or on a pseudo-terminal
// that a small terminal emulator watches.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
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

// How the program is started on a pseudo-terminal.
struct TerminalOptions {
  int rows = 25;
  int columns = 80;
  std::optional<std::string> term = "xterm";  // TERM; none: unset
  // Started as a shell starts a job: in a process group of its own, in the
  // foreground, under a small shell that stays its parent, so that a stop
  // (Ctrl+Z, SIGTSTP) really stops it. When it stops, the shell takes the
  // terminal back and says "[1]+  Stopped"; continueJob() is the shell's fg.
  bool asJob = false;
};

// The program on a pseudo-terminal that a small terminal emulator watches.
class TerminalSession {
 public:
  explicit TerminalSession(const TerminalOptions& options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads the program's output until the screen satisfies the condition;
  // false after a few seconds without.
  bool waitFor(const std::function<bool(const TerminalEmulator&)>& condition);
  bool waitForRow(int row, const std::string& text);
  // Waits until the screen shows the text somewhere.
  bool waitForText(const std::string& text);
  void type(const std::string& bytes);
  // Sends the signal to the terminal's foreground process group: the program.
  void signal(int number);
  // The window changes its size: the terminal sends SIGWINCH to the program.
  void resize(int rows, int columns);
  // The shell's fg after a stop (asJob only): the terminal back to the
  // program, and SIGCONT.
  void continueJob();
  // Reads to the end and returns the exit status (-1 when killed).
  int finish();
  // The terminal's mode as the program left it: canonical input and echo.
  bool cooked() const;
  const TerminalEmulator& screen() const { return terminal_; }
  // Every byte the program sent to the terminal so far.
  const std::string& output() const { return output_; }

 private:
  bool readSome(int timeoutMs);

  int master_ = -1;
  pid_t child_ = -1;
  TerminalEmulator terminal_;
  std::string output_;
};

}  // namespace coword::testing_support
