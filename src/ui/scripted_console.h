// The console of a scripted run (coword --words FILE --documents N): nothing
// is shown and nothing is asked. A screen that would wait for a key prints its
// message on standard error and the run goes on; a question is left with
// Enter, so its given answer stands (the observed/expected question is not
// asked at all: the command line's answer reaches the stage as a setting).
// Only the signals that stand for cancel keys are read.
#pragma once

#include "ui/screen_console.h"

namespace coword {

class ScriptedConsole : public ScreenConsole {
 public:
  // `verbose`: the cancel report names where the run stood.
  explicit ScriptedConsole(int errorFd = 2, bool verbose = false);

  std::optional<char> waitKey() override;
  Key readKey() override;
  // "coword: interrupted" (Ctrl+C, status 130) or "coword: cancelled".
  [[noreturn]] void cancel(int cancelKey) override;
  // The screen shows figures that the run prints on standard output anyway:
  // its key wait prints nothing on standard error.
  void resultScreenShown() { resultScreen_ = true; }

 private:
  int errorFd_;
  bool verbose_;
  bool resultScreen_ = false;
};

// Answers "no key" at once, except for the cancel signals.
class SignalKeys : public KeySource {
 public:
  std::optional<Key> nextKey(bool wait) override;
};

// The rows that show anything, without their blanks at either end, one line
// each: the message of a screen.
std::string screenMessage(const Screen& screen);

// The same message with every line a message of the program ("coword: ...").
std::string screenMessageLines(const Screen& screen);

}  // namespace coword
