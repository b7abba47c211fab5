/*
 * Tests the one-character answer field that editAnswerField shows at row 11, column 52, starting
 * with 'n'. It reads the console from the run services, returns the final character, and draws
 * with the field colour and the cursor on the cell. The fixture installs its MemoryConsole there
 * for each test.
 */
#include "ui/answer_field.h"

#include <gtest/gtest.h>

#include "base/error_output.h"
#include "base/failure.h"
#include "base/run_services.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

class AnswerFieldTest : public ::testing::Test {
 protected:
  // Queues the key codes and edits the field with 'n' as its initial value.
  char edit(const std::vector<int>& codes) {
    std::vector<Key> typed;
    for (int code : codes) typed.push_back(Key{code});
    console.keys().typeLater(typed);
    return editAnswerField(11, 52, 'n');
  }
  MemoryConsole console;
  const ScopedRunServices services{[this](RunServices& s) { s.console = &console; }};
};

TEST_F(AnswerFieldTest, KeysOfTheField) {
  using namespace keys;
  const struct {
    std::vector<int> codes;
    char answer;
  } cases[] = {
      {{'y'}, 'y'},
      {{'Y'}, 'Y'},
      {{'j'}, 'j'},
      {{' '}, ' '},
      {{'N'}, 'N'},
      {{0xE9}, '\xE9'},
      {{kEnter}, 'n'},
      {{kEscape}, 'n'},
      {{kDelete, kEnter}, ' '},
      {{ctrl('Y'), kPageDown}, ' '},
      {{ctrl('T'), kPageUp}, ' '},
      {{kDelete, ctrl('U'), ctrl('W')}, 'n'},
      {{kDelete, kEscape}, 'n'},
      {{kBackspace, kLeft, kRight, kHome, kEnd, kCtrlLeft, kCtrlRight, 'y'}, 'y'},
      {{kUp, kDown, kTab, kShiftTab, kCtrlHome, kEnter}, 'n'},
      {{kInsert, 'y'}, 'y'},
      {{kDelete}, ' '},  // input that ends acts as Enter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit(c.codes), c.answer) << testing::PrintToString(c.codes);
    // Checks that the field stopped exactly at the last queued key.
    EXPECT_TRUE(console.keys().usedUp());
  }
}

TEST_F(AnswerFieldTest, BlackOnWhiteWithTheCursorOnIt) {
  console.writeAt(11, 1, "the observed / expected values? (Y/N)             ");
  EXPECT_EQ(edit({keys::kDelete, keys::kEnter}), ' ');
  const Screen& asked = console.screensAtWaits().at(0);
  EXPECT_EQ(asked.at(11, 52).character, 'n');
  EXPECT_EQ(asked.at(11, 52).colour, Colour::Field);
  EXPECT_EQ(asked.at(11, 51).colour, Colour::Standard);
  EXPECT_EQ(asked.cursorRow(), 11);
  EXPECT_EQ(asked.cursorColumn(), 52);
  const Screen& blanked = console.screensAtWaits().at(1);
  EXPECT_EQ(blanked.at(11, 52).character, ' ');
  EXPECT_EQ(blanked.at(11, 52).colour, Colour::Field);
  // Column 51 was never written and stays blank, and the prompt to the left keeps its standard
  // colour.
  EXPECT_EQ(console.screen().rowText(11).substr(1, 51),
            "the observed / expected values? (Y/N)              ");

  EXPECT_EQ(edit({'y'}), 'y');
  EXPECT_EQ(console.screen().at(11, 52).character, 'y');
}

// The second, third and fourth waits follow each Insert. The "Ins" mark at row 0, columns 60 to
// 62, toggles on and off, and the cursor returns to the field at 52.
TEST_F(AnswerFieldTest, InsertShowsItsStateAtTheTop) {
  EXPECT_EQ(edit({keys::kInsert, keys::kInsert, keys::kInsert, keys::kEnter}), 'n');
  const std::vector<Screen>& waits = console.screensAtWaits();
  EXPECT_EQ(waits.at(1).rowText(0).substr(60, 3), "Ins");
  EXPECT_EQ(waits.at(2).rowText(0).substr(60, 3), "   ");
  EXPECT_EQ(waits.at(3).rowText(0).substr(60, 3), "Ins");
  EXPECT_EQ(waits.at(3).cursorColumn(), 52);
}

TEST_F(AnswerFieldTest, CancelKeyEndsTheRun) {
  std::string errors;
  {
    const ScopedRunServices errorOutput([&](RunServices& s) {
      s.errorOutput = [&](std::string_view bytes) { errors += bytes; };
    });
    EXPECT_THROW(edit({keys::kAltC}), RunStopped);
  }
  // Alt+C throws RunStopped after writing a line that starts "\r\nCancelled at: " to the error
  // output.
  EXPECT_EQ(errors.rfind("\r\nCancelled at: ", 0), 0u);
}

}  // namespace
}  // namespace coword
