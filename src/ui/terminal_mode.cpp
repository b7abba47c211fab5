/*
 * Keeps the terminal's modes in static storage that the signal handlers can reach. enterRawMode
 * saves the mode from before and the raw mode it sets, and rawModeFd marks raw mode as on.
 * leaveRawMode and rescueTerminal put the saved mode back. suspendTerminal moves the descriptor
 * from rawModeFd to suspendedFd, so that resumeTerminal can apply the saved raw mode again.
 */
#include "ui/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace coword {
namespace {

// Plain static storage: the signal handlers read it.
volatile std::sig_atomic_t rawModeFd = -1;
// The terminal raw mode was left on for a stop, to take it up again after.
volatile std::sig_atomic_t suspendedFd = -1;
// Both are filled by enterRawMode; resumeTerminal reapplies rawMode as saved, without reading the
// terminal again.
termios originalMode{};
termios rawMode{};
volatile std::sig_atomic_t resetFd = -1;
std::array<char, 128> resetBytes{};
std::size_t resetLength = 0;

void writeResetBytes(int fd) {
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, resetBytes.data(), resetLength);
  }
}

}  // namespace

bool enterRawMode(int fd, bool keepOutputProcessing) {
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return false;
  originalMode = mode;
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  if (!keepOutputProcessing) mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  // TCSAFLUSH also throws away input typed but not yet read.
  if (::tcsetattr(fd, TCSAFLUSH, &mode) != 0) return false;
  rawMode = mode;
  // rawModeFd is set last, only once the raw mode is in place, so a handler never restores a mode
  // that was never left.
  suspendedFd = -1;
  rawModeFd = fd;
  return true;
}

void leaveRawMode() {
  suspendedFd = -1;
  // The descriptor is cleared before the mode is put back, so a second call, from a handler or at
  // the end of the run, does nothing.
  const int fd = rawModeFd;
  if (fd < 0) return;
  rawModeFd = -1;
  ::tcsetattr(fd, TCSAFLUSH, &originalMode);
}

void setTerminalResetBytes(int fd, std::string_view bytes) {
  // Cleared before the copy and set only after it, so a signal arriving in between writes nothing
  // rather than half-copied bytes.
  resetFd = -1;
  // Bytes past the 128 slots are cut off.
  resetLength = std::min(bytes.size(), resetBytes.size());
  std::memcpy(resetBytes.data(), bytes.data(), resetLength);
  resetFd = bytes.empty() ? -1 : fd;
}

void rescueTerminal() {
  const int fd = resetFd;
  // Cleared first, so the reset bytes are written at most once even when this is called again.
  resetFd = -1;
  writeResetBytes(fd);
  leaveRawMode();
}

void suspendTerminal() {
  writeResetBytes(resetFd);
  const int fd = rawModeFd;
  if (fd < 0) return;
  rawModeFd = -1;
  suspendedFd = fd;
  ::tcsetattr(fd, TCSADRAIN, &originalMode);
}

void resumeTerminal() {
  // When no stop was recorded but raw mode is on, raw mode is applied again over whatever the
  // shell set.
  const int fd = rawModeFd >= 0 ? rawModeFd : suspendedFd;
  if (fd < 0) return;
  suspendedFd = -1;
  ::tcsetattr(fd, TCSADRAIN, &rawMode);
  rawModeFd = fd;
}

}  // namespace coword
