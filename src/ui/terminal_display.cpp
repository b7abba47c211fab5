// The control sequences this display sends (ESC is the byte 0x1B):
//
//   ESC [ row ; column H   cursor to a place, both counted from 1
//   ESC [ H ESC [ 2 J      cursor home, clear the whole screen (first update only)
//   ESC [ 0 m              standard colours
//   ESC [ 0 ; 97 ; 41 m    bright white on red (alert box)
//   ESC [ 0 ; 97 ; 44 m    bright white on blue (selected option)
//   ESC [ 0 ; 30 ; 47 m    black on white (edit field)
//   ESC ( 0                line-drawing character set (frame pieces q x l k m j)
//   ESC ( B                ASCII character set again
//   ESC [ ? 25 l / h       hide / show the cursor
//   ESC [ ? 1000 h / l     report mouse button presses on / off
//   ESC [ ? 1006 h / l     mouse reports in the extended form on / off
//   BEL (0x07)             the bell
//   CR LF                  at the end, when the last row is used: a fresh line below it
#include "ui/terminal_display.h"

#include <algorithm>

#include "base/error_output.h"

namespace coword {
namespace {

constexpr const char* kClearAll = "\x1b[H\x1b[2J";
constexpr const char* kLineDrawing = "\x1b(0";
constexpr const char* kAscii = "\x1b(B";
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr const char* kStandardColour = "\x1b[0m";

const char* colourSequence(Colour colour) {
  switch (colour) {
    case Colour::Standard:
      return kStandardColour;
    case Colour::AlertBox:
      return "\x1b[0;97;41m";
    case Colour::AlertSelected:
      return "\x1b[0;97;44m";
    case Colour::Field:
      return "\x1b[0;30;47m";
  }
  return kStandardColour;
}

char lineDrawingCharacter(Glyph glyph) {
  switch (glyph) {
    case Glyph::Horizontal:
      return 'q';
    case Glyph::Vertical:
      return 'x';
    case Glyph::TopLeft:
      return 'l';
    case Glyph::TopRight:
      return 'k';
    case Glyph::BottomLeft:
      return 'm';
    case Glyph::BottomRight:
      return 'j';
    case Glyph::Text:
      break;
  }
  return ' ';
}

// The row below the last one that shows anything.
int rowAfterContent(const Screen& screen) {
  for (int r = screen.rows() - 1; r >= 0; --r) {
    for (int c = 0; c < screen.columns(); ++c) {
      if (!(screen.at(r, c) == Cell{})) return r + 1;
    }
  }
  return 0;
}

// What a terminal too small for the screen shows instead, in lines short
// enough for nearly any window.
std::string roomRequest(const Screen& screen, const TerminalSize& terminal) {
  const auto size = [](int columns, int rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
  };
  return "coword needs a window of at least " + size(screen.columns(), screen.rows()) +
         "\r\n(columns x rows); this one is " + size(terminal.columns, terminal.rows) +
         ".\r\nPlease make it larger; Alt+C cancels the run.";
}

}  // namespace

TerminalDisplay::TerminalDisplay(int fd, bool utf8)
    : fd_(fd), utf8_(utf8), terminal_(terminalSize(fd)) {}

bool TerminalDisplay::showsScreen(const Screen& screen) const {
  return !terminal_ || terminal_->holds(screen.rows(), screen.columns());
}

void TerminalDisplay::redraw(Screen& screen) {
  terminal_ = terminalSize(fd_);
  started_ = false;
  askedForRoom_ = false;
  // What showed meanwhile (the shell, during a stop) may have left the cursor
  // and the mouse reports otherwise.
  cursorVisible_ = true;
  send(std::string(kShowCursor) + (mouse_ ? kMouseOn : kMouseOff));
  update(screen);
}

void TerminalDisplay::askForRoom(const Screen& screen) {
  if (askedForRoom_) return;
  askedForRoom_ = true;
  cursorVisible_ = true;
  send(std::string(kStandardColour) + kAscii + kShowCursor + kClearAll +
       roomRequest(screen, *terminal_));
}

std::string TerminalDisplay::resetBytes() {
  return std::string(kStandardColour) + kAscii + kMouseOff + kShowCursor;
}

void TerminalDisplay::update(Screen& screen) {
  const int bells = screen.takeBells();
  if (!showsScreen(screen)) return askForRoom(screen);
  if (started_ && screen.version() == version_ && bells == 0) return;
  std::string out = render(screen);
  out.append(static_cast<std::size_t>(std::min(bells, 1)), '\a');
  send(out);
}

std::string TerminalDisplay::render(const Screen& screen) {
  std::string out;
  if (!started_ || screen.rows() != rows_ || screen.columns() != columns_) {
    out += kStandardColour;
    out += kAscii;
    out += kClearAll;
    rows_ = screen.rows();
    columns_ = screen.columns();
    shown_.assign(static_cast<std::size_t>(rows_ * columns_), Cell{});
    row_ = column_ = 0;
    colour_ = Colour::Standard;
    lineDrawing_ = false;
    started_ = true;
  }
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      Cell& shown = shown_[static_cast<std::size_t>(r * columns_ + c)];
      const Cell& cell = screen.at(r, c);
      if (cell == shown) continue;
      moveTo(out, r, c);
      appendCell(out, cell);
      shown = cell;
      // After the last column the terminal's cursor waits to wrap: place it anew.
      column_ = c + 1 < columns_ ? c + 1 : -1;
    }
  }
  moveTo(out, std::min(screen.cursorRow(), rows_ - 1),
         std::min(screen.cursorColumn(), columns_ - 1));
  if (screen.cursorVisible() != cursorVisible_) {
    cursorVisible_ = screen.cursorVisible();
    out += cursorVisible_ ? kShowCursor : kHideCursor;
  }
  version_ = screen.version();
  return out;
}

void TerminalDisplay::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  row_ = row;
  column_ = column;
}

void TerminalDisplay::appendCell(std::string& out, const Cell& cell) {
  if (cell.colour != colour_) {
    out += colourSequence(cell.colour);
    colour_ = cell.colour;
  }
  const bool lineDrawing = cell.glyph != Glyph::Text;
  if (lineDrawing != lineDrawing_) {
    out += lineDrawing ? kLineDrawing : kAscii;
    lineDrawing_ = lineDrawing;
  }
  if (lineDrawing) {
    out += lineDrawingCharacter(cell.glyph);
  } else {
    appendVisibleByte(out, static_cast<unsigned char>(cell.character));
  }
}

// Control characters are never sent as they are: a cell may hold any byte, and
// the terminal would act on them.
void TerminalDisplay::appendVisibleByte(std::string& out, unsigned char byte) const {
  if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
    out += '?';
  } else if (byte >= 0xA0 && utf8_) {
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
  } else {
    out += static_cast<char>(byte);
  }
}

void TerminalDisplay::finish(const Screen& screen) {
  if (!showsScreen(screen)) {
    // Too small for the screen to the last: its text at least, line by line,
    // folded by the terminal rather than cut.
    std::string out = resetBytes() + kClearAll;
    for (char byte : screen.plainText()) out += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    send(out);
    return;
  }
  std::string out = render(screen);
  out += kStandardColour;
  out += kAscii;
  out += kMouseOff;
  out += kShowCursor;
  const int below = rowAfterContent(screen);
  if (below < rows_) {
    out += "\x1b[" + std::to_string(below + 1) + ";1H";
  } else {
    out += "\x1b[" + std::to_string(rows_) + ";1H\r\n";
  }
  send(out);
  started_ = false;
}

void TerminalDisplay::reportMouse(bool on) {
  mouse_ = on;
  send(on ? kMouseOn : kMouseOff);
}

void TerminalDisplay::send(const std::string& bytes) {
  writeAll(fd_, bytes);
}

}  // namespace coword
