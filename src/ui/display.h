// What shows a console's screen to the user: a terminal, plain text on a
// stream, or nothing at all.
#pragma once

#include "ui/screen.h"

namespace coword {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees in line with the screen (and rings its bells).
  virtual void update(Screen& screen) = 0;
  // The program is about to wait for a key.
  virtual void waitingForKey(const Screen& screen) { (void)screen; }
  // The run is over; the screen stays as it is.
  virtual void finish(const Screen& screen) { (void)screen; }
  // Mouse clicks are wanted (only while an alert box shows).
  virtual void reportMouse(bool on) { (void)on; }
  // The user sees the screen whole; false while the terminal is too small for
  // it, when no key may be taken as an answer to what is not shown.
  virtual bool showsScreen(const Screen& screen) const {
    (void)screen;
    return true;
  }
  // The terminal changed under the display (its size, or after a stop): what
  // it shows is unknown, so everything is drawn anew.
  virtual void redraw(Screen& screen) { update(screen); }
};

// Shows nothing: for tests and runs without screens.
class NoDisplay : public Display {
 public:
  void update(Screen& screen) override { screen.takeBells(); }
};

}  // namespace coword
