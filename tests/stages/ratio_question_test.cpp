/*
 * Drives askForRatioRoutine through an in-memory console with scripted keys. The screen captured
 * at each wait for a key is checked for the question text, for the one-character answer field at
 * row 11, column 52, preset to n, and for the Ins marker. Every editing key is then tried for the
 * answer it leaves in the field and for whether the routine runs. Each test installs its console
 * in the run services through Installed, so the question reads only that console's keys.
 */
#include "stages/ratio_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/failure.h"
#include "base/run_services.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

// Installs the console in the run services for as long as the object lives, so the question reads
// this test's scripted keys.
struct Installed {
  explicit Installed(Console* console)
      : services([console](RunServices& s) { s.console = console; }) {}
  const ScopedRunServices services;
};

Key key(int code) { return Key{code}; }
// The char goes through unsigned char, so a character above 127 gives a code from 128 to 255
// rather than a negative one.
Key typed(char c) { return Key{static_cast<unsigned char>(c)}; }

TEST(RatioQuestion, ShowsTheQuestionWithTheAnswerFieldHoldingN) {
  MemoryConsole console;
  console.keys().typeLater({key(keys::kEnter)});
  Installed installed(&console);
  askForRatioRoutine();
  const Screen& screen = console.screensAtWaits().front();
  EXPECT_EQ(screen.rowText(10).substr(0, 52), " Do you wish to perform an additional routine with  ");
  // The field stands one column right of where the question ends.
  EXPECT_EQ(screen.rowText(11).substr(0, 53), " the observed / expected values? (Y/N)              n");
  EXPECT_EQ(screen.rowText(14).substr(0, 54), " If you type 'y', this routine generates the files:   ");
  EXPECT_EQ(screen.rowText(15).substr(0, 54), "    1. obsexp.dbf comparable to matrix.dbf (-> SPSS)  ");
  EXPECT_EQ(screen.rowText(16).substr(0, 54), "    2. coocc_oe.dat comparable to coocc.dat (-> Pajek)");
  EXPECT_EQ(screen.rowText(17).substr(0, 54), "    3. cos_oe.dat comparable to cosine.dat (-> Pajek) ");
  EXPECT_EQ(screen.rowText(18).substr(0, 54), "    4. obsexp.txt comparable to matrix.txt (-> SPSS)  ");
  for (int row : {0, 1, 9, 12, 13, 19, 24}) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
  // Only the answer cell takes the field colour; its left neighbour and the question text keep the
  // standard colour.
  EXPECT_EQ(screen.at(11, 52).colour, Colour::Field);
  EXPECT_EQ(screen.at(11, 51).colour, Colour::Standard);
  EXPECT_EQ(screen.at(10, 1).colour, Colour::Standard);
  EXPECT_EQ(screen.cursorRow(), 11);
  EXPECT_EQ(screen.cursorColumn(), 52);
}

// Every key of the answer field: what the answer becomes and whether the
// routine runs. A key after the one that ends editing stays unread.
TEST(RatioQuestion, EveryKeyOfTheAnswerField) {
  const int withoutEffect[] = {keys::kBackspace, keys::kLeft, keys::kRight, keys::kHome,
                               keys::kEnd, keys::kCtrlLeft, keys::kCtrlRight, keys::kUp,
                               keys::kDown, keys::kTab, keys::kShiftTab, keys::kCtrlHome};
  struct Case {
    std::string what;
    std::vector<Key> keys;
    char answer;
    bool runs;
  };
  // Any answer other than n or N runs the routine, including a blank and a character above 127.
  // After a Del, both Esc and Ctrl+U bring back the n the field opened with, while PgDn, PgUp and
  // Ctrl+W end editing and keep the blank. Typing one character fills the field and ends editing
  // at once.
  std::vector<Case> cases{
      {"Enter without typing", {key(keys::kEnter)}, 'n', false},
      {"Esc", {key(keys::kEscape)}, 'n', false},
      {"y", {typed('y')}, 'y', true},
      {"Y", {typed('Y')}, 'Y', true},
      {"j", {typed('j')}, 'j', true},
      {"a blank", {typed(' ')}, ' ', true},
      {"N", {typed('N')}, 'N', false},
      {"n", {typed('n')}, 'n', false},
      {"a character above 127", {typed('\xE9')}, '\xE9', true},
      {"Del, then Enter", {key(keys::kDelete), key(keys::kEnter)}, ' ', true},
      {"Ctrl+Y, then PgDn", {key(keys::ctrl('Y')), key(keys::kPageDown)}, ' ', true},
      {"Ctrl+T, then PgUp", {key(keys::ctrl('T')), key(keys::kPageUp)}, ' ', true},
      {"Del, then Ctrl+W", {key(keys::kDelete), key(keys::ctrl('W'))}, ' ', true},
      {"Del, Ctrl+U, Enter", {key(keys::kDelete), key(keys::ctrl('U')), key(keys::kEnter)}, 'n', false},
      {"Del, then Esc", {key(keys::kDelete), key(keys::kEscape)}, 'n', false},
      {"Insert, then y", {key(keys::kInsert), typed('y')}, 'y', true},
  };
  // Keys that move within the single cell or try to leave it change nothing, so the Enter that
  // follows still answers n.
  for (int code : withoutEffect) {
    cases.push_back({"key " + std::to_string(code) + ", then Enter", {key(code), key(keys::kEnter)}, 'n', false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryConsole console;
    std::vector<Key> script = c.keys;
    // A trailing x shows that nothing is read after the key that ends editing: it must still be
    // waiting afterwards.
    script.push_back(typed('x'));
    console.keys().typeLater(script);
    Installed installed(&console);
    EXPECT_EQ(askForRatioRoutine(), c.runs);
    EXPECT_EQ(console.screen().at(11, 52).character, c.answer);
    EXPECT_EQ(console.screen().at(11, 52).colour, Colour::Field);
    EXPECT_FALSE(console.keys().usedUp());  // the x was not read
  }
}

TEST(RatioQuestion, EndOfInputAnswersAsEnter) {
  MemoryConsole console;
  console.keys().typeLater({key(keys::kDelete)});
  Installed installed(&console);
  // When input ends after Del, the question answers as Enter would; the blank left in the field is
  // not n, so the routine runs.
  EXPECT_TRUE(askForRatioRoutine());
  EXPECT_EQ(console.screen().at(11, 52).character, ' ');
}

TEST(RatioQuestion, InsertShowsItsStateAtTheTopOfTheScreen) {
  MemoryConsole console;
  console.keys().typeLater({key(keys::kInsert), key(keys::kInsert), key(keys::kEnter)});
  Installed installed(&console);
  EXPECT_FALSE(askForRatioRoutine());
  const std::vector<Screen>& waits = console.screensAtWaits();
  ASSERT_GE(waits.size(), 3u);
  // Columns 60 to 62 of the top row are blank before the first Insert, show Ins after it and are
  // blank again after the second, while the cursor stays on the answer field.
  EXPECT_EQ(waits[0].rowText(0).substr(60, 3), "   ");
  EXPECT_EQ(waits[1].rowText(0).substr(60, 3), "Ins");
  EXPECT_EQ(waits[2].rowText(0).substr(60, 3), "   ");
  EXPECT_EQ(waits[1].cursorRow(), 11);
  EXPECT_EQ(waits[1].cursorColumn(), 52);
}

TEST(RatioQuestion, TheCancelKeyEndsTheRun) {
  MemoryConsole console;
  console.keys().typeLater({key(keys::kAltC), key(keys::kEnter)});
  Installed installed(&console);
  EXPECT_THROW(askForRatioRoutine(), RunStopped);
}

}  // namespace
}  // namespace coword
