// A small terminal for the tests: it understands exactly the control
// sequences the terminal display may send and remembers any other one, so a
// test can read the screen a user would see and notice a stray sequence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace coword::testing_support {

class TerminalEmulator {
 public:
  TerminalEmulator(int rows, int columns);

  void feed(std::string_view bytes);
  // The window changes its size: what fits stays where it is, the rest is
  // lost, the cursor stays inside.
  void resize(int rows, int columns);

  std::string row(int r) const;  // without trailing blanks
  // The whole screen as plain text: rows without trailing blanks, empty rows
  // at the bottom left out.
  std::string text() const;
  Colour colourAt(int r, int c) const { return cells_[index(r, c)].colour; }
  char characterAt(int r, int c) const { return cells_[index(r, c)].character; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool mouseReporting() const { return mouse_; }
  int bells() const { return bells_; }
  // Sequences this emulator does not know, as received.
  const std::vector<std::string>& unknownSequences() const { return unknown_; }

 private:
  std::size_t index(int r, int c) const { return static_cast<std::size_t>(r * columns_ + c); }
  void put(char character);
  void lineFeed();
  std::size_t controlSequence(std::string_view bytes);  // bytes from ESC [, returns length
  void selectGraphics(std::string_view parameters);

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool pendingWrap_ = false;
  Colour colour_ = Colour::Standard;
  bool lineDrawing_ = false;
  bool cursorVisible_ = true;
  bool mouse_ = false;
  int bells_ = 0;
  std::string partial_;
  std::vector<std::string> unknown_;
};

}  // namespace coword::testing_support
