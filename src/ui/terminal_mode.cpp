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
termios originalMode{};
volatile std::sig_atomic_t resetFd = -1;
std::array<char, 128> resetBytes{};
std::size_t resetLength = 0;

}  // namespace

bool enterRawMode(int fd) {
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return false;
  originalMode = mode;
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSAFLUSH, &mode) != 0) return false;
  rawModeFd = fd;
  return true;
}

void leaveRawMode() {
  const int fd = rawModeFd;
  if (fd < 0) return;
  rawModeFd = -1;
  ::tcsetattr(fd, TCSAFLUSH, &originalMode);
}

void setTerminalResetBytes(int fd, std::string_view bytes) {
  resetFd = -1;
  resetLength = std::min(bytes.size(), resetBytes.size());
  std::memcpy(resetBytes.data(), bytes.data(), resetLength);
  resetFd = bytes.empty() ? -1 : fd;
}

void rescueTerminal() {
  const int fd = resetFd;
  resetFd = -1;
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, resetBytes.data(), resetLength);
  }
  leaveRawMode();
}

}  // namespace coword
