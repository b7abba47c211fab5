/*
 * Tests Screen, the in-memory grid of cells behind MemoryConsole. write is line output: it reads
 * CR, LF, backspace and bell, wraps at the right edge, scrolls at the bottom and always uses the
 * standard colour. writeAt puts text at a position as is, in a given colour, and clips it at the
 * edge. The tests also cover plainText, clearRowFrom and saving and restoring a region.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace coword {
namespace {

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(ScreenLineOutput, LineBreakComesFirstSoRowZeroStaysBlank) {
  Screen screen(25, 80);
  for (int i = 1; i <= 10; ++i) screen.write("\r\nline " + std::to_string(i));
  EXPECT_EQ(screen.rowText(0), blanks(80));
  EXPECT_EQ(screen.rowText(1).substr(0, 7), "line 1 ");
  EXPECT_EQ(screen.rowText(10).substr(0, 8), "line 10 ");
  EXPECT_EQ(screen.rowText(11), blanks(80));
  EXPECT_EQ(screen.cursorRow(), 10);
  EXPECT_EQ(screen.cursorColumn(), 7);
}

TEST(ScreenLineOutput, CarriageReturnAndLineFeedAlone) {
  Screen screen(25, 80);
  screen.write("abc\rX");
  EXPECT_EQ(screen.rowText(0).substr(0, 4), "Xbc ");
  screen.write("\nY");  // LF alone also goes to column 0
  EXPECT_EQ(screen.rowText(1).substr(0, 2), "Y ");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// Writing the 80th character moves the cursor to the next row at once. The following CR LF
// therefore skips a whole row.
TEST(ScreenLineOutput, ALineOfExactlyTheWidthWrapsAtOnce) {
  Screen screen(25, 80);
  screen.write("\r\n" + std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 0);
  screen.write("\r\nnext");  // one blank row between the two
  EXPECT_EQ(screen.rowText(2), blanks(80));
  EXPECT_EQ(screen.rowText(3).substr(0, 5), "next ");
}

TEST(ScreenLineOutput, WrapsLongTextAndScrollsAtTheBottom) {
  Screen screen(3, 4);
  // On a 3-by-4 screen, eight characters fill two rows.
  screen.write("abcdefgh");  // fills rows 0 and 1, cursor to row 2
  EXPECT_EQ(screen.rowText(0), "abcd");
  EXPECT_EQ(screen.rowText(1), "efgh");
  EXPECT_EQ(screen.cursorRow(), 2);
  screen.write("ijkl");  // leaving the last row scrolls everything up one row
  EXPECT_EQ(screen.rowText(0), "efgh");
  EXPECT_EQ(screen.rowText(1), "ijkl");
  EXPECT_EQ(screen.rowText(2), "    ");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 0);
  screen.write("\r\n\r\nm");
  EXPECT_EQ(screen.rowText(0), "    ");
  EXPECT_EQ(screen.rowText(2), "m   ");
}

// Backspace moves left one cell and blanks it. At column 0 it goes to column 79 of the row above;
// at row 0, column 0, it stays put.
TEST(ScreenLineOutput, BackspaceBlanksTheCellItMovesOntoAndCrossesRows) {
  Screen screen(25, 80);
  screen.write("\r\nab\b");
  EXPECT_EQ(screen.rowText(1).substr(0, 2), "a ");
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.write("\r\b");  // from column 0 to the last column of the row above
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.cursorColumn(), 79);
  screen.clear();
  screen.write("\b");  // nothing above row 0
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.cursorColumn(), 0);
}

TEST(ScreenLineOutput, BellRingsAndMovesNothing) {
  Screen screen(25, 80);
  screen.write("a\a\ab");
  EXPECT_EQ(screen.rowText(0).substr(0, 3), "ab ");
  // Bells are counted, not printed, and takeBells returns the count and resets it to 0.
  EXPECT_EQ(screen.takeBells(), 2);
  EXPECT_EQ(screen.takeBells(), 0);
}

TEST(ScreenPositionedOutput, IsCutAtTheRightEdgeAndInterpretsNothing) {
  Screen screen(25, 80);
  screen.writeAt(3, 75, "0123456789");
  EXPECT_EQ(screen.rowText(3).substr(75), "01234");
  EXPECT_EQ(screen.rowText(4), blanks(80));
  EXPECT_EQ(screen.cursorRow(), 3);
  // The cursor is left past the text at column 85, beyond the 80-column width. Control bytes are
  // stored in the cells as characters.
  EXPECT_EQ(screen.cursorColumn(), 85);
  screen.writeAt(5, 0, "a\r\nb");
  EXPECT_EQ(screen.rowText(5).substr(0, 5), "a\r\nb ");
}

TEST(ScreenPositionedOutput, LineOutputAfterItStartsFromTheLastColumnAndRow) {
  Screen screen(25, 80);
  screen.writeAt(3, 75, "0123456789");
  screen.write("X");
  EXPECT_EQ(screen.at(3, 79).character, 'X');
  // Line output first pulls the cursor back to column 79, so X lands there and wraps to row 4.
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 0);

  screen.writeAt(40, 10, "lost");  // below the screen: nothing shown
  EXPECT_EQ(screen.cursorRow(), 40);
  screen.write("Y");
  // Row 40 is pulled back to the last row, 24, and Y goes at the column the cursor was left at.
  EXPECT_EQ(screen.at(24, 14).character, 'Y');
}

TEST(ScreenPositionedOutput, KeepsItsColour) {
  Screen screen(25, 80);
  screen.writeAt(11, 52, "n", Colour::Field);
  EXPECT_EQ(screen.at(11, 52).colour, Colour::Field);
  screen.moveCursor(11, 52);
  screen.write("y");  // line output is always in the standard colour
  EXPECT_EQ(screen.at(11, 52).colour, Colour::Standard);
}

// Only columns 5 to 79 are blanked, and the cursor moves to the first blanked cell.
TEST(ScreenClearRowFrom, BlanksToTheEndAndMovesTheCursor) {
  Screen screen(25, 80);
  screen.writeAt(22, 0, std::string(80, 'x'));
  screen.clearRowFrom(22, 5);
  EXPECT_EQ(screen.rowText(22), "xxxxx" + blanks(75));
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.cursorColumn(), 5);
}

TEST(ScreenPlainText, DropsTrailingBlanksAndEmptyRowsAtTheBottom) {
  Screen screen(5, 10);
  screen.write("\r\nab  \r\n\r\n c");
  // The leading row that CR LF left blank remains an empty line, while blank rows after the last
  // text are dropped.
  EXPECT_EQ(screen.plainText(), "\nab\n\n c\n");
  screen.clear();
  EXPECT_EQ(screen.plainText(), "");
}

TEST(ScreenPlainText, EscapesTheControlBytesCellsHold) {
  Screen screen(2, 30);
  screen.writeAt(0, 0, "Open error: \x1b]0;x\x07" "caf\xc3\xa9");
  // Control bytes in cells appear as \x and two lowercase hex digits, and bytes at or above 0x80
  // pass through unchanged.
  EXPECT_EQ(screen.plainText(), "Open error: \\x1b]0;x\\x07caf\xc3\xa9\n");
}

TEST(ScreenRegion, RestoresCellsAndCursor) {
  Screen screen(25, 80);
  screen.write("\r\nhello");
  // The region records the cells with their colours, plus the cursor position and visibility, for
  // restore to put back.
  const Screen::Region saved = screen.save(0, 0, 2, 10);
  screen.writeAt(1, 0, "XXXXX", Colour::AlertBox);
  screen.setCursorVisible(false);
  screen.restore(saved);
  EXPECT_EQ(screen.rowText(1).substr(0, 6), "hello ");
  EXPECT_EQ(screen.at(1, 0).colour, Colour::Standard);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 5);
  EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace coword
