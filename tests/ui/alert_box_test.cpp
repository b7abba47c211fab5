/*
 * Tests the alert box: how the layout is sized and centred, how long lines wrap, how the box is
 * drawn and then cleared away, how keys and mouse clicks choose an option, and the one-line form
 * used on a small screen. layoutAlert turns a message and its options into rows and columns.
 * askAlert draws that layout on a MemoryConsole, reads queued keys until one decides, and returns
 * the chosen option's index or nullopt.
 */
#include "ui/alert_box.h"

#include <gtest/gtest.h>

#include <string>

#include "base/failure.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

// Each option takes its text length plus 4 columns: Quit 8, Retry 9 and Default 11. These two sets
// are therefore 19 and 28 columns wide.
const std::vector<std::string> kQuitDefault{"Quit", "Default"};
const std::vector<std::string> kAllThree{"Quit", "Retry", "Default"};

// Traced with one 43-character line: the width grows by 4 to 47. Top is (25-1-4)/2 = 10 and left
// is (80-47-4)/2 = 14. Right is 14+47+3 = 64 and bottom is 10+4. The options sit one row above the
// bottom. Quit starts at 14+3+(47-19)/2 = 31 and Default 8 columns later.
TEST(AlertLayout, DataWidthFailureOfChiSquareOnTheStandardScreen) {
  Failure failure = makeFailure(kDataWidthError, "TABLES", 1021);
  failure.operation = "CHI_SQ";
  const AlertLayout layout = layoutAlert(failureMessage(failure), kQuitDefault, 25, 80);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].size(), 43u);
  EXPECT_EQ(layout.width, 47);
  EXPECT_EQ(layout.top, 10);
  EXPECT_EQ(layout.left, 14);
  EXPECT_EQ(layout.bottom, 14);
  EXPECT_EQ(layout.right, 64);
  EXPECT_EQ(layout.optionRow, 13);
  EXPECT_EQ(layout.options[0].column, 31);
  EXPECT_EQ(layout.options[1].column, 39);
}

TEST(AlertLayout, NoteOnItsOwnLineAndWidthFromTheLongest) {
  const AlertLayout layout =
      layoutAlert("Error SDF/1001  Open error: words.txt;(DOS Error 2)", kAllThree, 25, 80);
  EXPECT_EQ(layout.lines,
            (std::vector<std::string>{"Error SDF/1001  Open error: words.txt", "(DOS Error 2)"}));
  EXPECT_EQ(layout.width, 37);  // two lines: no growth by 4
  // Top and left centre the box, with 4 cells kept for borders and padding: (25-2-4)/2 = 9 and
  // (80-37-4)/2 = 19.
  EXPECT_EQ(layout.top, (25 - 2 - 4) / 2);
  EXPECT_EQ(layout.bottom, layout.top + 5);
  EXPECT_EQ(layout.left, (80 - 37 - 4) / 2);
  // Options 8 + 9 + 11 = 28 wide, centred in the 37 columns.
  EXPECT_EQ(layout.options[0].column, layout.left + 3 + (37 - 28) / 2);
  EXPECT_EQ(layout.options[1].column, layout.options[0].column + 8);
  EXPECT_EQ(layout.options[2].column, layout.options[1].column + 9);
}

// With a 4-character message, the options' 28 columns decide the width.
TEST(AlertLayout, OptionsWiderThanTheMessageSetTheWidth) {
  const AlertLayout layout = layoutAlert("Oops", kAllThree, 25, 80);
  EXPECT_EQ(layout.width, 28);
}

// wrapAlertLine breaks at the last blank within the preferred width. If there is none, it allows
// up to the longest width, and only after that does it cut a word.
TEST(AlertLayout, WrapsLongLines) {
  // Preferred width 57 and longest 76 on 80 columns.
  const std::string words = std::string(50, 'a') + " " + std::string(10, 'b') + " c";
  EXPECT_EQ(wrapAlertLine(words, 57, 76),
            (std::vector<std::string>{std::string(50, 'a'), std::string(10, 'b') + " c"}));
  // No blank among the first 58: grows to 76, then breaks at the first blank after 57.
  const std::string longWord = std::string(70, 'x') + " " + std::string(10, 'y');
  EXPECT_EQ(wrapAlertLine(longWord, 57, 76),
            (std::vector<std::string>{std::string(70, 'x'), std::string(10, 'y')}));
  // A word longer than 76 is cut after 76 characters.
  EXPECT_EQ(wrapAlertLine(std::string(100, 'z'), 57, 76),
            (std::vector<std::string>{std::string(76, 'z'), std::string(24, 'z')}));
  // Up to 76 characters without a blank stay whole.
  EXPECT_EQ(wrapAlertLine(std::string(76, 'z'), 57, 76).size(), 1u);
  // A blank right at position 57 still counts.
  EXPECT_EQ(wrapAlertLine(std::string(57, 'a') + " b", 57, 76),
            (std::vector<std::string>{std::string(57, 'a'), "b"}));
}

// Eight rows leave room for 8 - 4 = 4 lines, so parts e and f are not shown. The box then spans
// every row from 0 to 7.
TEST(AlertLayout, ShowsAtMostRowsMinusFourLines) {
  const AlertLayout layout = layoutAlert("a;b;c;d;e;f", kQuitDefault, 8, 80);
  EXPECT_EQ(layout.lines.size(), 4u);
  EXPECT_EQ(layout.top, 0);
  EXPECT_EQ(layout.bottom, 7);
}

class AlertBoxTest : public testing::Test {
 protected:
  // Returns one row's columns from `from` to `to`, both included, so 14..64 gives 51 characters.
  static std::string text(const Screen& screen, int row, int from, int to) {
    return screen.rowText(row).substr(static_cast<std::size_t>(from),
                                      static_cast<std::size_t>(to - from + 1));
  }
  // Keys are queued before askAlert runs, because askAlert reads them while it waits.
  std::optional<int> ask(std::initializer_list<int> codes,
                         const std::vector<std::string>& options = kQuitDefault) {
    console.keys().typeLater(keysOf(codes));
    return askAlert(console, message, options);
  }
  MemoryConsole console;
  const std::string message = "Error TABLES/1021  Data width error: CHI_SQ";
};

TEST_F(AlertBoxTest, DrawsTheBoxInItsColoursAndPutsTheScreenBack) {
  console.writeAt(12, 0, std::string(80, '.'));
  console.moveCursor(3, 4);
  EXPECT_EQ(ask({keys::kRight, keys::kEnter}), 1);

  // screensAtWaits holds a copy of the screen for each time the alert waited for a key. The first
  // copy is the box before any key was read.
  const Screen& shown = console.screensAtWaits().at(0);
  EXPECT_EQ(text(shown, 10, 14, 64), "+" + std::string(49, '-') + "+");
  EXPECT_EQ(shown.at(10, 14).glyph, Glyph::TopLeft);
  EXPECT_EQ(shown.at(14, 64).glyph, Glyph::BottomRight);
  EXPECT_EQ(shown.at(12, 14).glyph, Glyph::Vertical);
  // The message has three blanks on each side inside the borders: 1 + 3 + 43 + 3 + 1 = 51 columns.
  EXPECT_EQ(text(shown, 11, 14, 64), "|   " + message + "   |");
  EXPECT_EQ(text(shown, 12, 14, 64), "|" + std::string(49, ' ') + "|");  // the dots are covered
  EXPECT_EQ(text(shown, 13, 31, 47), " Quit    Default ");
  // Only the selected text with one blank on each side (columns 31 to 36) takes the selected
  // colour. The rest of the option's padding keeps the box colour.
  EXPECT_EQ(shown.at(13, 31).colour, Colour::AlertSelected);
  EXPECT_EQ(shown.at(13, 36).colour, Colour::AlertSelected);
  EXPECT_EQ(shown.at(13, 37).colour, Colour::AlertBox);
  EXPECT_EQ(shown.at(13, 39).colour, Colour::AlertBox);
  EXPECT_EQ(shown.at(11, 18).character, 'E');
  EXPECT_EQ(shown.at(11, 18).colour, Colour::AlertBox);
  EXPECT_FALSE(shown.cursorVisible());

  // After the answer, the covered cells, their colours, the cursor position and its visibility are
  // all as they were before the alert.
  EXPECT_EQ(text(console.screen(), 12, 0, 79), std::string(80, '.'));
  EXPECT_EQ(console.screen().at(12, 20).colour, Colour::Standard);
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 4);
  EXPECT_TRUE(console.screen().cursorVisible());
}

TEST_F(AlertBoxTest, KeysMoveAndChoose) {
  using namespace keys;
  // Right and Tab move forward and Left and Shift+Tab move back, wrapping at both ends. A letter
  // picks the option it starts, in either case. Esc gives no choice, and input that ends gives 0
  // here.
  const struct {
    std::vector<int> codes;
    std::optional<int> chosen;
  } cases[] = {
      {{kEnter}, 0},
      {{' '}, 0},
      {{kRight, kRight, kEnter}, 2},
      {{kRight, kRight, kRight, kEnter}, 0},  // wraps around
      {{kTab, kTab, kTab, kTab, ' '}, 1},
      {{kLeft, kEnter}, 2},
      {{kShiftTab, kShiftTab, kEnter}, 1},
      {{'r'}, 1},
      {{'D'}, 2},
      {{'x', kDown, kPageUp, 'q'}, 0},  // other keys are ignored
      {{kEscape}, std::nullopt},
      {{kEndOfInput}, 0},
  };
  for (const auto& c : cases) {
    std::vector<Key> typed;
    for (int code : c.codes) typed.push_back(Key{code});
    // Every case shares one console, so its keys are queued just before its own askAlert.
    console.keys().typeLater(typed);
    EXPECT_EQ(askAlert(console, message, kAllThree), c.chosen) << testing::PrintToString(c.codes);
  }
}

TEST_F(AlertBoxTest, SelectionMovesTheBlueOption) {
  EXPECT_EQ(ask({keys::kRight, keys::kEscape}), std::nullopt);
  // The second wait shows the screen after Right: the highlight has left Quit at 31 and now covers
  // Default, columns 39 to 47.
  const Screen& moved = console.screensAtWaits().at(1);
  EXPECT_EQ(moved.at(13, 31).colour, Colour::AlertBox);
  EXPECT_EQ(moved.at(13, 39).colour, Colour::AlertSelected);
  EXPECT_EQ(moved.at(13, 47).colour, Colour::AlertSelected);
}

TEST_F(AlertBoxTest, MouseClickOnAnOptionsTextChoosesIt) {
  const auto click = [](int row, int column) { return Key{keys::kMouseClick, row, column}; };
  // Quit's text is at columns 32 to 35 and Default's at 40 to 46 on row 13. Columns 31 and 38 are
  // padding and row 12 is not the option row, so only the last click counts.
  console.keys().typeLater({click(13, 31), click(13, 38), click(12, 40), click(13, 40)});
  EXPECT_EQ(askAlert(console, message, kQuitDefault), 1);  // the blanks around a text miss
  console.keys().typeLater({click(13, 35)});
  EXPECT_EQ(askAlert(console, message, kQuitDefault), 0);
}

TEST(AlertLineForm, OnATinyScreenTheQuestionIsALine) {
  // Four rows leave no room for a box, so the lines are written as plain output and the options
  // follow in parentheses. Here z and Enter choose nothing, and the letter r answers and is
  // echoed.
  MemoryConsole console(4, 40);
  console.keys().typeLater(keysOf({'z', keys::kEnter, 'r'}));
  EXPECT_EQ(askAlert(console, "Error SDF/1001  Open error: w.txt;(DOS Error 2)", kAllThree), 1);
  EXPECT_EQ(console.screen().plainText(),
            "\nError SDF/1001  Open error: w.txt\n(DOS Error 2) (Quit, Retry, Default) r\n");
  console.keys().typeLater(keysOf({keys::kEscape}));
  EXPECT_EQ(askAlert(console, "x", kAllThree), std::nullopt);
}

}  // namespace
}  // namespace coword
