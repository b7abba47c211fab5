// Shows the screen model on an ANSI/xterm terminal. It remembers what the
// terminal shows and sends only the cells that changed, every update in one
// write. No alternate screen: what the run leaves stays visible afterwards.
// On a terminal smaller than the screen it draws nothing of the screen but
// says how large the terminal must be, until a redraw finds it large enough.
#pragma once

#include <optional>
#include <string>

#include "ui/display.h"
#include "ui/terminal_size.h"

namespace coword {

class TerminalDisplay : public Display {
 public:
  // `utf8`: the terminal expects UTF-8, so characters 160 to 255 are sent as
  // the two bytes of the same Latin-1 character.
  TerminalDisplay(int fd, bool utf8);

  void update(Screen& screen) override;
  void finish(const Screen& screen) override;
  void reportMouse(bool on) override;
  bool showsScreen(const Screen& screen) const override;
  // Reads the terminal's size again and draws everything anew.
  void redraw(Screen& screen) override;

  // What puts the terminal back from anything this display may have left:
  // colours, character set, hidden cursor, mouse reports.
  static std::string resetBytes();

  // The bytes an update would send, and the terminal is then taken to show the
  // screen (for tests).
  std::string render(const Screen& screen);

 private:
  void send(const std::string& bytes);
  // Says how large the terminal must be for the screen, once per redraw.
  void askForRoom(const Screen& screen);
  void appendCell(std::string& out, const Cell& cell);
  void appendVisibleByte(std::string& out, unsigned char byte) const;
  void moveTo(std::string& out, int row, int column);

  int fd_;
  bool utf8_;
  // The terminal's size when last read; none when it does not say.
  std::optional<TerminalSize> terminal_;
  bool askedForRoom_ = false;
  bool mouse_ = false;
  bool started_ = false;
  std::vector<Cell> shown_;
  int rows_ = 0;
  int columns_ = 0;
  // The terminal's state as the last bytes left it; -1 when unknown.
  int row_ = -1;
  int column_ = -1;
  Colour colour_ = Colour::Standard;
  bool lineDrawing_ = false;
  bool cursorVisible_ = true;
  std::uint64_t version_ = 0;
};

}  // namespace coword
