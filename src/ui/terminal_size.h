// The size of a terminal, and the size the screens are made for: 25 rows of 80
// columns. A screen is never drawn on a terminal too small to show it whole.
#pragma once

#include <optional>

namespace coword {

struct TerminalSize {
  int rows = 25;
  int columns = 80;

  bool holds(int screenRows, int screenColumns) const {
    return rows >= screenRows && columns >= screenColumns;
  }
};

// The terminal's size as it is now; none when `fd` is no terminal or does not
// know its size.
std::optional<TerminalSize> terminalSize(int fd);

// The screen for a terminal of `size`: as large as the terminal, but never
// smaller than the standard screen.
TerminalSize screenSizeFor(std::optional<TerminalSize> size);

}  // namespace coword
