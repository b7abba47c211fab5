// The display when standard output is no terminal the program can drive (a
// file, a pipe, TERM unset or "dumb"): no control sequences at all. Each time
// the program waits for a key, and at the end, the screen is printed as plain
// text, unless it is the same text as printed last.
#pragma once

#include <string>

#include "ui/display.h"

namespace coword {

class PlainDisplay : public Display {
 public:
  explicit PlainDisplay(int fd) : fd_(fd) {}
  void update(Screen& screen) override { screen.takeBells(); }
  void waitingForKey(const Screen& screen) override { print(screen); }
  void finish(const Screen& screen) override { print(screen); }

 private:
  void print(const Screen& screen);

  int fd_;
  std::string printed_;
  bool anyPrinted_ = false;
};

}  // namespace coword
