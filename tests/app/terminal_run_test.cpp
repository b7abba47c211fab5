// The dialogue on a real pseudo-terminal where the terminal makes trouble: a
// window too small for the screens or resized during the run, a terminal the
// program cannot drive (TERM dumb or unset), Ctrl+C, job control (Ctrl+Z,
// SIGTSTP, fg) and the signals that end a run.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dialogue_texts.h"
#include "program_runner.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

using testing_support::kKeyWaitPrompt;
using testing_support::kWordQuestion;
using testing_support::TerminalEmulator;
using testing_support::TerminalOptions;
using testing_support::TerminalSession;

const std::string kMeanCosine = "     The mean of the cosine of the lower triangle is  :  0.294";
const std::string kMeanPositive = "     but when the zeros are not included (cosine > 0) :  0.482";
const std::string kRatioQuestion = "the observed / expected values? (Y/N)";
const std::string kTooSmall = "coword needs a window of at least 80 x 25";

// Long enough for a program that takes a key it should not to have taken it;
// a program that is right does nothing in this time either way.
void giveAWrongProgramTime() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

class TerminalRun : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }

  // The banner's key, the default word file and the sample's eight documents,
  // up to the first result screen.
  static void runToTheResultScreen(TerminalSession& session) {
    ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
    session.type("x");
    ASSERT_TRUE(session.waitForRow(8, kWordQuestion)) << session.screen().text();
    session.type("\r8\r");
    ASSERT_TRUE(session.waitForRow(10, kMeanCosine)) << session.screen().text();
    ASSERT_TRUE(session.waitForRow(17, kKeyWaitPrompt)) << session.screen().text();
  }

  // Declines the ratio routine at its question; the run ends with status 0.
  static void declineTheRatioRoutine(TerminalSession& session) {
    session.type("x");
    ASSERT_TRUE(session.waitForText(kRatioQuestion)) << session.screen().text();
    session.type("n");
    EXPECT_EQ(session.finish(), 0) << session.screen().text();
    EXPECT_TRUE(session.cooked());
  }

  // What a run stopped by a signal leaves: no structure table, every table whole.
  static void expectCleanedUp() {
    EXPECT_FALSE(fs::exists("wftemp1.dbf"));
    EXPECT_FALSE(fs::exists("temp.dbf"));
    const auto misread = testing::misreadTables(".");
    if (!misread) GTEST_SKIP() << "dbfread is not installed";
    EXPECT_EQ(*misread, std::vector<std::string>{});
  }
};

// A window too small at the start: no screen is drawn cut, the program says
// how large the window must be, and keys typed meanwhile answer nothing. Once
// the window is large enough, the dialogue starts at its banner and its
// figures show whole.
TEST_F(TerminalRun, AWindowTooSmallIsAskedToGrowBeforeAnyScreen) {
  for (const auto& [rows, columns] : {std::pair{10, 80}, std::pair{25, 60}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    TerminalSession session({.rows = rows, .columns = columns});
    ASSERT_TRUE(session.waitForText(kTooSmall)) << session.screen().text();
    EXPECT_NE(session.screen().text().find("this one is " + std::to_string(columns) + " x " +
                                           std::to_string(rows)),
              std::string::npos)
        << session.screen().text();
    EXPECT_EQ(session.screen().text().find(kKeyWaitPrompt), std::string::npos);
    session.type("x");
    giveAWrongProgramTime();
    session.resize(25, 80);
    // Taken as the banner's key, the x would have left the Enter below as the
    // word question's answer and the 8 as the word file's name.
    runToTheResultScreen(session);
    EXPECT_EQ(session.screen().row(11), kMeanPositive);
    EXPECT_TRUE(session.screen().unknownSequences().empty());
    declineTheRatioRoutine(session);
  }
}

// Shrunk during the run, the window shows the request instead of a cut
// screen, and the result screen's key wait takes no key; grown again, it shows
// the result screen as it was and the run goes on.
TEST_F(TerminalRun, AWindowResizedDuringTheRunIsDrawnAnew) {
  TerminalSession session;
  runToTheResultScreen(session);
  const std::string resultScreen = session.screen().text();
  session.resize(25, 60);
  ASSERT_TRUE(session.waitForText(kTooSmall)) << session.screen().text();
  // Taken as the result screen's key, this y would then have answered the
  // ratio question (a yes, and obsexp.dbf made).
  session.type("y");
  giveAWrongProgramTime();
  session.resize(25, 80);
  ASSERT_TRUE(session.waitFor([&](const TerminalEmulator& screen) {
    return screen.text() == resultScreen;
  })) << session.screen().text();
  // Larger than the screens: drawn whole again, in the top left corner.
  session.resize(40, 120);
  ASSERT_TRUE(session.waitFor([&](const TerminalEmulator& screen) {
    return screen.text() == resultScreen;
  })) << session.screen().text();
  EXPECT_TRUE(session.screen().unknownSequences().empty());
  declineTheRatioRoutine(session);
  EXPECT_FALSE(fs::exists("obsexp.dbf"));
}

// A terminal the program cannot drive gets the screens as plain text; in raw
// mode, too, every line starts in the first column.
TEST_F(TerminalRun, PlainScreensOnATerminalEndTheirLinesWithCarriageReturns) {
  for (const std::optional<std::string>& term : {std::optional<std::string>("dumb"),
                                                 std::optional<std::string>()}) {
    SCOPED_TRACE(term.value_or("TERM unset"));
    TerminalSession session({.term = term});
    ASSERT_TRUE(session.waitForText(kKeyWaitPrompt)) << session.output();
    EXPECT_NE(session.screen().text().find("\n         The maximum number of different words"),
              std::string::npos)
        << session.screen().text();
    const std::string& output = session.output();
    for (std::size_t at = output.find('\n'); at != std::string::npos; at = output.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && output[at - 1] == '\r') << "a bare line feed at byte " << at;
    }
    session.type("\x1b" "c");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_TRUE(session.cooked());
  }
}

// Ctrl+C typed during the computation interrupts the run: no result screen,
// status 130, the terminal back in its mode, the clean-up of a stopped run.
TEST_F(TerminalRun, CtrlCInterruptsTheDialogue) {
  TerminalSession session;
  ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
  session.type("x");
  ASSERT_TRUE(session.waitForRow(8, kWordQuestion)) << session.screen().text();
  session.type("\r8\r\x03");
  EXPECT_EQ(session.finish(), 130) << session.screen().text();
  EXPECT_NE(session.screen().text().find("Cancelled at: "), std::string::npos)
      << session.screen().text();
  EXPECT_EQ(session.screen().text().find("The mean of the cosine"), std::string::npos);
  EXPECT_TRUE(session.screen().cursorVisible());
  EXPECT_TRUE(session.cooked());
  expectCleanedUp();
}

// Each signal that ends a run, at the banner: 128 + its number, the terminal
// restored, the structure table made before the banner deleted.
TEST_F(TerminalRun, SignalsEndTheDialogueWithTheirStatusAfterTheCleanUp) {
  for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129},
                                       std::pair{SIGINT, 130}}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    TerminalSession session;
    ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
    ASSERT_TRUE(fs::exists("wftemp1.dbf"));
    session.signal(signal);
    EXPECT_EQ(session.finish(), status) << session.screen().text();
    EXPECT_EQ(session.screen().row(21), "Cancelled at: COWORD(5)");
    EXPECT_TRUE(session.cooked());
    EXPECT_TRUE(fs::exists("words.dbf"));
    expectCleanedUp();
  }
}

// Stopped for job control (Ctrl+Z typed, or SIGTSTP sent), the program hands
// the shell a terminal in its own mode; brought back with fg, it takes raw
// mode up again and draws its screen anew over what the shell left.
TEST_F(TerminalRun, AStopHandsTheTerminalBackAndFgDrawsTheScreenAgain) {
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "Ctrl+Z" : "SIGTSTP");
    TerminalSession session({.asJob = true});
    ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
    session.type("x");
    ASSERT_TRUE(session.waitForRow(8, kWordQuestion)) << session.screen().text();
    session.type("wor");
    ASSERT_TRUE(session.waitForRow(8, kWordQuestion + " wor")) << session.screen().text();
    EXPECT_FALSE(session.cooked());
    if (typed) {
      session.type("\x1a");
    } else {
      session.signal(SIGTSTP);
    }
    ASSERT_TRUE(session.waitForText("[1]+  Stopped")) << session.screen().text();
    EXPECT_TRUE(session.cooked());
    EXPECT_TRUE(session.screen().cursorVisible());
    session.continueJob();
    ASSERT_TRUE(session.waitForRow(8, kWordQuestion + " wor")) << session.screen().text();
    EXPECT_FALSE(session.cooked());
    EXPECT_EQ(session.screen().row(3), "             The file-extension .TXT is obligatory !");
    session.type("ds.txt\r8\r");
    ASSERT_TRUE(session.waitForRow(10, kMeanCosine)) << session.screen().text();
    declineTheRatioRoutine(session);
  }
}

}  // namespace
}  // namespace coword
