/*
 * Turns the bytes a display writes into a grid of cells that a test can read back. feed keeps an
 * unfinished escape sequence in partial_ and picks it up again on the next call. Printable bytes
 * go to put, which draws at the cursor and waits for the next character before wrapping. ESC [
 * sequences go to controlSequence, which moves the cursor, clears the screen, toggles cursor and
 * mouse modes or changes colour through selectGraphics. Each sequence or control byte it does not
 * know is kept in unknown_ for assertions.
 */
#include "support/terminal_emulator.h"

#include <algorithm>
#include <cstdio>

namespace coword::testing_support {

TerminalEmulator::TerminalEmulator(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

void TerminalEmulator::feed(std::string_view bytes) {
  // Bytes left from the previous call go first, so a sequence split across two feeds, such as
  // "\x1b[" and then "2J", is parsed as one.
  partial_.append(bytes);
  std::size_t i = 0;
  while (i < partial_.size()) {
    const char byte = partial_[i];
    if (byte == '\x1b') {
      // A lone ESC at the end of the bytes may still get its second byte, so parsing stops here
      // and keeps it.
      if (i + 1 >= partial_.size()) break;
      const char next = partial_[i + 1];
      if (next == '[') {
        const std::size_t length = controlSequence(std::string_view(partial_).substr(i));
        if (length == 0) break;  // incomplete
        i += length;
      } else if (next == '(') {
        if (i + 2 >= partial_.size()) break;
        // ESC ( 0 turns line drawing on and ESC ( B turns it off; any other designator also turns
        // it off and is recorded.
        lineDrawing_ = partial_[i + 2] == '0';
        if (partial_[i + 2] != '0' && partial_[i + 2] != 'B')
          unknown_.push_back(partial_.substr(i, 3));
        i += 3;
      } else {
        unknown_.push_back(partial_.substr(i, 2));
        i += 2;
      }
      continue;
    }
    switch (byte) {
      case '\r':
        column_ = 0;
        pendingWrap_ = false;
        break;
      case '\n':
        lineFeed();
        break;
      case '\a':
        ++bells_;
        break;
      default:
        if (static_cast<unsigned char>(byte) < 0x20) {
          unknown_.push_back(std::string(1, byte));
        } else {
          put(byte);
        }
    }
    ++i;
  }
  // Only consumed bytes are dropped; whatever a break left behind is an incomplete sequence kept
  // for the next feed.
  partial_.erase(0, i);
}

void TerminalEmulator::resize(int rows, int columns) {
  // Only the overlap of old and new sizes is copied; for example, going from 24x80 to 10x100 keeps
  // rows 0-9, columns 0-79, and the rest starts blank.
  std::vector<Cell> cells(static_cast<std::size_t>(rows * columns));
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(columns, columns_); ++c) {
      cells[static_cast<std::size_t>(r * columns + c)] = cells_[index(r, c)];
    }
  }
  rows_ = rows;
  columns_ = columns;
  cells_ = std::move(cells);
  // The cursor is clamped so that later writes through index stay inside the new grid.
  row_ = std::min(row_, rows_ - 1);
  column_ = std::min(column_, columns_ - 1);
  pendingWrap_ = false;
}

void TerminalEmulator::put(char character) {
  // Writing in the last column leaves the cursor there and sets pendingWrap_. Only the next
  // printable character moves to a new line, so a row filled exactly and followed by "\r\n" leaves
  // no empty line.
  if (pendingWrap_) {
    column_ = 0;
    lineFeed();
  }
  if (lineDrawing_) {
    // Line-drawing letters become plain ASCII so that row() text can be compared with simple
    // strings.
    switch (character) {
      case 'q':
        character = '-';
        break;
      case 'x':
        character = '|';
        break;
      case 'l':
      case 'k':
      case 'm':
      case 'j':
        character = '+';
        break;
      default:
        break;
    }
  }
  cells_[index(row_, column_)] = Cell{character, colour_, Glyph::Text};
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    pendingWrap_ = true;
  }
}

void TerminalEmulator::lineFeed() {
  pendingWrap_ = false;
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  // On the bottom row, a line feed scrolls: every row moves up one, the last row is blanked and
  // row_ stays put.
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{});
}

std::size_t TerminalEmulator::controlSequence(std::string_view bytes) {
  // Scans past ESC [ for a final byte in 0x40..0x7E. Returns 0 when it has not arrived yet, so
  // feed waits for more bytes.
  std::size_t end = 2;
  while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
  if (end >= bytes.size()) return 0;
  const std::string parameters(bytes.substr(2, end - 2));
  const char final = bytes[end];
  const std::string whole(bytes.substr(0, end + 1));
  if (final == 'H') {
    int r = 1, c = 1;
    // Missing numbers stay 1. "5;10" moves to row 4, column 9, and "5" alone keeps column 1;
    // out-of-range values are clamped to the screen.
    if (!parameters.empty()) std::sscanf(parameters.c_str(), "%d;%d", &r, &c);
    row_ = std::clamp(r - 1, 0, rows_ - 1);
    column_ = std::clamp(c - 1, 0, columns_ - 1);
    pendingWrap_ = false;
  } else if (final == 'J' && parameters == "2") {
    std::fill(cells_.begin(), cells_.end(), Cell{});
  } else if (final == 'm') {
    selectGraphics(parameters);
  } else if (parameters == "?25" && (final == 'l' || final == 'h')) {
    cursorVisible_ = final == 'h';
  } else if ((parameters == "?1000" || parameters == "?1006") && (final == 'l' || final == 'h')) {
    mouse_ = final == 'h';
  } else {
    unknown_.push_back(whole);
  }
  return end + 1;
}

void TerminalEmulator::selectGraphics(std::string_view parameters) {
  // Parameter strings must match exactly, so "97;41" without the leading 0 is recorded as unknown.
  if (parameters == "0" || parameters.empty()) {
    colour_ = Colour::Standard;
  } else if (parameters == "0;97;41") {
    colour_ = Colour::AlertBox;
  } else if (parameters == "0;97;44") {
    colour_ = Colour::AlertSelected;
  } else if (parameters == "0;30;47") {
    colour_ = Colour::Field;
  } else {
    unknown_.push_back("\x1b[" + std::string(parameters) + "m");
  }
}

std::string TerminalEmulator::row(int r) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) text += cells_[index(r, c)].character;
  // For an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0 and the whole row is
  // erased to an empty string.
  return text.erase(text.find_last_not_of(' ') + 1);
}

std::string TerminalEmulator::text() const {
  std::vector<std::string> lines;
  for (int r = 0; r < rows_; ++r) lines.push_back(row(r));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

}  // namespace coword::testing_support
