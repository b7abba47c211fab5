// The screen as the program sees it: a grid of character cells, each with a
// colour, and a cursor. Every console operation acts on this model first; a
// display (terminal, plain text, nothing) then shows the model, so what the user
// sees and what the tests check is the same thing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/colour.h"

namespace coword {

// What a cell shows besides plain text: the pieces of a single-line frame. The
// character of a frame cell is its plain-text stand-in (+, -, |).
enum class Glyph : std::uint8_t {
  Text,
  Horizontal,
  Vertical,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

struct Cell {
  char character = ' ';
  Colour colour = Colour::Standard;
  Glyph glyph = Glyph::Text;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorVisible(bool visible);

  // Every cell blank in the standard colour, cursor at row 0, column 0.
  void clear();
  // Line output from the cursor: CR, LF, Backspace and bell act, every other
  // byte fills a cell; wraps at the right edge and scrolls at the bottom.
  void write(std::string_view bytes);
  // Positioned output: no control character acts, no wrapping, characters
  // beyond the last column are lost. The cursor ends behind the text, which
  // may be beyond the last column.
  void writeAt(int row, int column, std::string_view text, Colour colour = Colour::Standard);
  // Blanks the row from the column on; the cursor goes there.
  void clearRowFrom(int row, int column);
  // Sets the cursor without writing (it may lie beyond the edges).
  void moveCursor(int row, int column);
  // One cell, leaving the cursor alone (frames and colour fills).
  void put(int row, int column, Cell cell);

  const Cell& at(int row, int column) const;
  // The row's characters, all columns.
  std::string rowText(int row) const;
  // The screen as plain text: rows without trailing blanks, each ending with a
  // line feed, empty rows at the bottom left out; control bytes escaped as in
  // messages (base/visible_text.h).
  std::string plainText() const;
  // Bells rung since the last call.
  int takeBells();
  // Changes with every change of the screen, so a display can skip an update.
  std::uint64_t version() const { return version_; }

  // A rectangle of cells with the cursor's place and visibility, to put back
  // after something was drawn over it.
  struct Region {
    int top = 0, left = 0, bottom = -1, right = -1;
    std::vector<Cell> cells;
    int cursorRow = 0, cursorColumn = 0;
    bool cursorVisible = true;
  };
  Region save(int top, int left, int bottom, int right) const;
  void restore(const Region& region);

 private:
  bool contains(int row, int column) const;
  std::size_t index(int row, int column) const;
  Cell& cell(int row, int column);
  void lineFeed();
  void backspace();
  void scrollUp();
  void changed() { ++version_; }

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorVisible_ = true;
  int bells_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace coword
