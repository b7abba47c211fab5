// The console as the rest of the program sees it: a screen of character cells
// with a cursor, line output that can also go to report files, line input and
// the key wait, and the keyboard poll that lets the cancel keys end the run.
//
// The stages only ever talk to console(); the program installs the real one
// (terminal, plain text or scripted) and tests install their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/colour.h"
#include "base/key.h"

namespace coword {

class Console {
 public:
  virtual ~Console() = default;

  virtual void clearScreen() = 0;
  // A line break (CR LF), then the text; also to the report channel.
  virtual void writeLine(std::string_view text = {}) = 0;
  // The text at the cursor without a line break; also to the report channel.
  virtual void writeText(std::string_view text) = 0;
  // Positioned output, cut at the right edge; ignores console echo.
  virtual void writeAt(int row, int column, std::string_view text) = 0;
  virtual void clearRowFrom(int row, int column) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  // Line input after writeLine(prompt); at most 255 characters.
  virtual std::string readLine(std::string_view prompt) = 0;
  // "Press any key to continue..." and one key: the printable character, or none.
  virtual std::optional<char> waitKey() = 0;
  // Called often during computation: reads pending keys at most every few
  // milliseconds and throws RunStopped when a cancel key was pressed.
  virtual void poll() = 0;
  // Reads the keyboard now, whatever the interval (between the steps of a run).
  virtual void pollNow() { poll(); }

  // The screen's size, fixed for the run.
  virtual int rows() const { return 25; }
  virtual int columns() const { return 80; }
  // Positioned output in a colour (an edit field's black on white), otherwise
  // as writeAt.
  virtual void writeColouredAt(int row, int column, std::string_view text, Colour colour) {
    (void)colour;
    writeAt(row, column, text);
  }
  // Puts the cursor somewhere without writing (onto an edit field).
  virtual void moveCursor(int row, int column) { writeAt(row, column, {}); }
  // One key, from the type-ahead buffer first, else waiting for it. A cancel
  // key ends the run (RunStopped); keys::kEndOfInput says that no key will
  // come any more (input from a file or pipe has ended), and callers end
  // what they are doing as with Enter.
  virtual Key readKey() { return Key{keys::kEndOfInput}; }
};

// The console of the run services (a silent one until the program installs
// another).
Console& console();

// Shows nothing and reads nothing: line input gives empty text, the key wait
// gives none at once. Line output still reaches the report channel.
class SilentConsole : public Console {
 public:
  void clearScreen() override {}
  void writeLine(std::string_view text = {}) override;
  void writeText(std::string_view text) override;
  void writeAt(int, int, std::string_view) override {}
  void clearRowFrom(int, int) override {}
  int cursorRow() const override { return 0; }
  int cursorColumn() const override { return 0; }
  std::string readLine(std::string_view prompt) override;
  std::optional<char> waitKey() override;
  void poll() override {}
};

}  // namespace coword
