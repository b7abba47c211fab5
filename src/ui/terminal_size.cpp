/*
 * Reads a terminal's size by ioctl, treating a zero side as unknown, and widens it to the standard
 * screen.
 */
#include "ui/terminal_size.h"

#include <sys/ioctl.h>

#include <algorithm>

namespace coword {

std::optional<TerminalSize> terminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

TerminalSize screenSizeFor(std::optional<TerminalSize> size) {
  const TerminalSize standard;
  if (!size) return standard;
  // This works per side: 30 rows by 60 columns gives 30 by 80.
  return {std::max(size->rows, standard.rows), std::max(size->columns, standard.columns)};
}

}  // namespace coword
