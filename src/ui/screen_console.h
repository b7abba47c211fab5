// The console of every real run: the console operations act on a screen model,
// a display shows the model, and keys come from a key source through the
// type-ahead buffer. The terminal, plain-text and test consoles differ only in
// their display and key source.
#pragma once

#include <csignal>
#include <memory>

#include "base/console.h"
#include "ui/display.h"
#include "ui/key_source.h"
#include "ui/screen.h"
#include "ui/type_ahead.h"

namespace coword {

class ScreenConsole : public Console {
 public:
  ScreenConsole(int rows, int columns, std::unique_ptr<KeySource> keys,
                std::unique_ptr<Display> display);

  void clearScreen() override;
  void writeLine(std::string_view text = {}) override;
  void writeText(std::string_view text) override;
  void writeAt(int row, int column, std::string_view text) override;
  void clearRowFrom(int row, int column) override;
  int cursorRow() const override { return screen_.cursorRow(); }
  int cursorColumn() const override { return screen_.cursorColumn(); }
  std::string readLine(std::string_view prompt) override;
  std::optional<char> waitKey() override;
  void poll() override;
  int rows() const override { return screen_.rows(); }
  int columns() const override { return screen_.columns(); }
  void writeColouredAt(int row, int column, std::string_view text, Colour colour) override;
  void moveCursor(int row, int column) override;
  Key readKey() override;

  // Reads the keys that are there now, whatever the polling interval: a cancel
  // key ends the run, the others go to the type-ahead buffer.
  void pollNow() override;
  // From now on poll() reads the keyboard only when `due` is set (a timer sets
  // it) and clears it. Without it every poll() reads the keyboard.
  void pacePolling(volatile std::sig_atomic_t* due) { pollDue_ = due; }

  // Line output on the screen alone, past console echo and the report files.
  void showOnScreen(std::string_view bytes);
  // Tells the display that the program is about to wait for a key.
  void announceWait();
  // The next key without announcing a wait (for an input that already did); a
  // cancel key ends the run.
  Key nextKey();
  // Brings the display in line with the screen.
  void refresh() { display_->update(screen_); }
  // The run is over: the display shows the last screen for good.
  void finish();
  // A cancel key was read: reports it and ends the run (throws RunStopped).
  [[noreturn]] virtual void cancel(int cancelKey);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Display& display() { return *display_; }
  TypeAhead& typeAhead() { return typeAhead_; }

 private:
  void lineOutput(std::string_view bytes);
  void awaitRoomForTheScreen();
  // Acts on a redraw or a stop from the key source; false for every other key.
  bool actOnTerminalNews(int code);

  Screen screen_;
  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<Display> display_;
  TypeAhead typeAhead_;
  volatile std::sig_atomic_t* pollDue_ = nullptr;
};

}  // namespace coword
