/*
 * Models a terminal screen as a row-major vector of cells with a cursor and a bell count. write()
 * reads bytes as a terminal would, wrapping and scrolling, while writeAt, clearRowFrom and put
 * place text at given cells and clip it to the grid. Each change calls changed(), and displays
 * read the cells back through at, rowText and plainText and take the bells. save and restore copy
 * a rectangle and the cursor, so a box can be drawn over the screen and then removed.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "base/trailing_blanks.h"
#include "base/visible_text.h"

namespace coword {

// At least one row and one column, so rows_ - 1 and columns_ - 1 are always valid cells.
Screen::Screen(int rows, int columns)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

void Screen::setCursorVisible(bool visible) {
  if (cursorVisible_ == visible) return;
  cursorVisible_ = visible;
  changed();
}

void Screen::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  cursorRow_ = 0;
  cursorColumn_ = 0;
  changed();
}

void Screen::write(std::string_view bytes) {
  if (bytes.empty()) return;
  // A cursor left beyond the edges by positioned output starts from the edge.
  cursorRow_ = std::min(cursorRow_, rows_ - 1);
  cursorColumn_ = std::min(cursorColumn_, columns_ - 1);
  for (char byte : bytes) {
    switch (byte) {
      case '\r':
        cursorColumn_ = 0;
        break;
      case '\n':
        cursorColumn_ = 0;
        lineFeed();
        break;
      case '\b':
        backspace();
        break;
      case '\a':
        ++bells_;
        break;
      default:
        cell(cursorRow_, cursorColumn_) = Cell{byte, Colour::Standard, Glyph::Text};
        // Writing the last column wraps: with 80 columns, a byte at column 79 moves the cursor to
        // column 0 of the next row, scrolling at the bottom.
        if (++cursorColumn_ == columns_) {
          cursorColumn_ = 0;
          lineFeed();
        }
    }
  }
  changed();
}

void Screen::writeAt(int row, int column, std::string_view text, Colour colour) {
  assert(row >= 0 && column >= 0);
  row = std::max(row, 0);
  column = std::max(column, 0);
  // A row below the screen writes nothing but still moves the cursor there.
  if (row < rows_) {
    // Clipped at the right edge: at column 78 of 80, "abc" shows "ab" and leaves the cursor at
    // column 81, beyond the edge, so the next write() starts from column 79.
    const int shown = std::clamp(columns_ - column, 0, static_cast<int>(text.size()));
    for (int i = 0; i < shown; ++i) cell(row, column + i) = Cell{text[i], colour, Glyph::Text};
  }
  cursorRow_ = row;
  cursorColumn_ = column + static_cast<int>(text.size());
  changed();
}

void Screen::clearRowFrom(int row, int column) {
  assert(row >= 0 && column >= 0);
  row = std::max(row, 0);
  column = std::max(column, 0);
  if (row < rows_) {
    for (int c = column; c < columns_; ++c) cell(row, c) = Cell{};
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  changed();
}

void Screen::moveCursor(int row, int column) {
  // No upper bound here; write() clamps the cursor the next time it writes.
  cursorRow_ = std::max(row, 0);
  cursorColumn_ = std::max(column, 0);
  changed();
}

void Screen::put(int row, int column, Cell value) {
  if (!contains(row, column)) return;
  cell(row, column) = value;
  changed();
}

const Cell& Screen::at(int row, int column) const {
  return cells_[index(row, column)];
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(static_cast<std::size_t>(columns_));
  for (int c = 0; c < columns_; ++c) text += at(row, c).character;
  return text;
}

std::string Screen::plainText() const {
  std::vector<std::string> lines;
  for (int r = 0; r < rows_; ++r) {
    std::string line = rowText(r);
    // Trailing blanks are cut from each row and empty rows from the end, so a blank screen gives
    // an empty text.
    line.resize(withoutTrailingBlanks(line).size());
    // A cell may hold any byte of a word or a path; printed as it is, a
    // control byte would act on a terminal the text is shown on.
    lines.push_back(visibleText(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

int Screen::takeBells() {
  return std::exchange(bells_, 0);
}

Screen::Region Screen::save(int top, int left, int bottom, int right) const {
  Region region;
  region.top = std::max(top, 0);
  region.left = std::max(left, 0);
  // Clipped to the screen; restore writes the cells back in the same row-major order, so it needs
  // a region saved from a screen of this size.
  region.bottom = std::min(bottom, rows_ - 1);
  region.right = std::min(right, columns_ - 1);
  for (int r = region.top; r <= region.bottom; ++r) {
    for (int c = region.left; c <= region.right; ++c) region.cells.push_back(at(r, c));
  }
  region.cursorRow = cursorRow_;
  region.cursorColumn = cursorColumn_;
  region.cursorVisible = cursorVisible_;
  return region;
}

void Screen::restore(const Region& region) {
  std::size_t i = 0;
  for (int r = region.top; r <= region.bottom; ++r) {
    for (int c = region.left; c <= region.right; ++c) cell(r, c) = region.cells[i++];
  }
  cursorRow_ = region.cursorRow;
  cursorColumn_ = region.cursorColumn;
  cursorVisible_ = region.cursorVisible;
  changed();
}

bool Screen::contains(int row, int column) const {
  return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

std::size_t Screen::index(int row, int column) const {
  assert(contains(row, column));
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(column);
}

Cell& Screen::cell(int row, int column) {
  return cells_[index(row, column)];
}

void Screen::lineFeed() {
  if (cursorRow_ + 1 < rows_) {
    ++cursorRow_;
  } else {
    scrollUp();
  }
}

// Back one cell, over the left edge to the end of the row above; the cell
// moved onto is blanked. At the top left corner there is nowhere to go.
void Screen::backspace() {
  if (cursorColumn_ > 0) {
    --cursorColumn_;
  } else if (cursorRow_ > 0) {
    --cursorRow_;
    cursorColumn_ = columns_ - 1;
  } else {
    return;
  }
  cell(cursorRow_, cursorColumn_) = Cell{};
}

void Screen::scrollUp() {
  const auto width = static_cast<std::ptrdiff_t>(columns_);
  // Every row moves up by one and the bottom row is blanked, while the cursor stays on the last
  // row.
  std::move(cells_.begin() + width, cells_.end(), cells_.begin());
  std::fill(cells_.end() - width, cells_.end(), Cell{});
}

}  // namespace coword
