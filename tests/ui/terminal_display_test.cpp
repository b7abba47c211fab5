/*
 * Checks that TerminalDisplay turns a console's screen into terminal bytes. Each test feeds those
 * bytes to a TerminalEmulator and compares what it shows. render returns the bytes needed to bring
 * the terminal from the last rendered screen to the new one, so the tests that only call render
 * pass -1 as the descriptor. finish writes to its descriptor, which is why the last test hands it
 * a pipe. The second constructor argument chooses UTF-8 output for bytes above 0x7F.
 */
#include "ui/terminal_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/terminal_emulator.h"
#include "ui/alert_box.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

using testing_support::TerminalEmulator;

TEST(TerminalDisplay, TheTerminalShowsWhatTheScreenHolds) {
  MemoryConsole console;
  TerminalDisplay display(-1, false);
  TerminalEmulator terminal(25, 80);
  // Stale text on the terminal that the first render must clear away.
  terminal.feed("old content the first update clears");

  console.clearScreen();
  // Thirty lines on a 25-row screen make it scroll, so the first lines are lost.
  for (int i = 0; i < 30; ++i) console.writeLine("line " + std::to_string(i));  // scrolls
  // Starting at column 70, only 10 of these 21 characters fit in 80 columns.
  console.writeAt(3, 70, "cut at the right edge");
  console.writeColouredAt(11, 52, "n", Colour::Field);
  terminal.feed(display.render(console.screen()));
  EXPECT_EQ(terminal.text(), console.screen().plainText());
  EXPECT_EQ(terminal.colourAt(11, 52), Colour::Field);
  EXPECT_EQ(terminal.colourAt(11, 53), Colour::Standard);
  // The cursor stays just after the coloured "n": row 11, column 52 + 1.
  EXPECT_EQ(terminal.cursorRow(), 11);
  EXPECT_EQ(terminal.cursorColumn(), 53);

  console.clearScreen();
  console.writeLine("after");
  terminal.feed(display.render(console.screen()));
  // The second render must erase the whole scrolled screen, leaving only "after" on the second
  // row.
  EXPECT_EQ(terminal.text(), "\nafter\n");
  EXPECT_TRUE(terminal.unknownSequences().empty());
}

TEST(TerminalDisplay, SendsOnlyWhatChanged) {
  MemoryConsole console;
  TerminalDisplay display(-1, false);
  console.writeAt(5, 10, "abc");
  display.render(console.screen());
  console.writeAt(5, 11, "X");
  // Only the changed cell is sent: a move to the 1-based row 6 and column 12 (0-based 5, 11), then
  // X. A render with nothing new sends no bytes.
  EXPECT_EQ(display.render(console.screen()), "\x1b[6;12HX");
  EXPECT_EQ(display.render(console.screen()), "");
}

TEST(TerminalDisplay, NeverSendsTheControlCharactersACellHolds) {
  MemoryConsole console;
  TerminalDisplay display(-1, false);
  // ESC, BEL and the byte 0x9B are control characters. 0xE9 is a Latin-1 letter that must pass
  // through.
  console.writeAt(0, 0, std::string("a\x1b[2Jb\x07\x9b") + "\xe9");
  const std::string bytes = display.render(console.screen());
  TerminalEmulator terminal(25, 80);
  terminal.feed(bytes);
  // Each control byte is shown as "?", so the "[2J" after ESC is plain text and no bell rings.
  EXPECT_EQ(terminal.row(0), "a?[2Jb??\xe9");
  EXPECT_EQ(terminal.bells(), 0);

  TerminalDisplay utf8(-1, true);
  // With UTF-8 on, 0xE9 is sent as the two bytes C3 A9.
  EXPECT_NE(utf8.render(console.screen()).find("\xc3\xa9"), std::string::npos);
}

TEST(TerminalDisplay, AlertBoxInItsColoursWithAFrame) {
  MemoryConsole console;
  TerminalDisplay display(-1, false);
  TerminalEmulator terminal(25, 80);
  // Enter is queued so askAlert returns. screensAtWaits() keeps the screen as it stood while the
  // box waited.
  console.keys().typeLater(keysOf({keys::kEnter}));
  askAlert(console, "Error TABLES/1021  Data width error: CHI_SQ", {"Quit", "Default"});
  terminal.feed(display.render(console.screensAtWaits().at(0)));
  // The frame is 49 wide: the 43-character message plus three spaces on each side.
  EXPECT_EQ(terminal.row(10), std::string(14, ' ') + "+" + std::string(49, '-') + "+");
  EXPECT_EQ(terminal.row(11).substr(14), "|   Error TABLES/1021  Data width error: CHI_SQ   |");
  // Row 13 holds the buttons. The first one, "Quit", is in the selected colour, while column 40 is
  // plain box colour.
  EXPECT_EQ(terminal.colourAt(13, 31), Colour::AlertSelected);
  EXPECT_EQ(terminal.colourAt(13, 40), Colour::AlertBox);
  EXPECT_EQ(terminal.colourAt(10, 14), Colour::AlertBox);
  EXPECT_FALSE(terminal.cursorVisible());
  terminal.feed(display.render(console.screen()));
  // Once the box is gone, the next render clears its rows and shows the cursor again.
  EXPECT_EQ(terminal.row(11), "");
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(terminal.unknownSequences().empty());
}

TEST(TerminalDisplay, FinishLeavesTheScreenAndPutsTheCursorBelowIt) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    MemoryConsole console;
    // This display writes to the pipe instead of returning bytes.
    TerminalDisplay display(fds[1], false);
    console.writeLine("kept");
    console.writeAt(3, 0, "last");
    console.moveCursor(0, 0);
    // finish puts the cursor below the last row with text, row 4 column 0, even though it was
    // moved to the top. It also sends the reset bytes.
    display.finish(console.screen());
  }
  ::close(fds[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  TerminalEmulator terminal(25, 80);
  terminal.feed(bytes);
  EXPECT_EQ(terminal.text(), "\nkept\n\nlast\n");
  EXPECT_EQ(terminal.cursorRow(), 4);
  EXPECT_EQ(terminal.cursorColumn(), 0);
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_NE(bytes.find(TerminalDisplay::resetBytes()), std::string::npos);
}

}  // namespace
}  // namespace coword
