/*
 * Runs a MemoryConsole on scripted keys and checks its screen, cursor and caught error output.
 * Keys queued with typeLater serve waitKey and readLine. Keys queued with typeNow arrive during
 * computation: poll takes them in for the next wait, or stops the run with RunStopped on a cancel
 * key. The fixture installs the console and an error sink through ScopedRunServices, and
 * reportChannel's console echo decides whether line output reaches the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/call_stack.h"
#include "base/error_output.h"
#include "base/failure.h"
#include "base/report_channel.h"
#include "base/run_services.h"
#include "base/trailing_blanks.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

// A memory console installed for the test, with the error output caught.
class ConsoleTest : public testing::Test {
 protected:
  // The fixture does not own reportChannel(), so an echo left off by a test would carry into later
  // tests.
  void TearDown() override { reportChannel().setConsoleEcho(true); }
  std::string row(int r) {
    return std::string(withoutTrailingBlanks(console.screen().rowText(r)));
  }

  // Declared before services, so the console exists when services stores its address and, by
  // reverse destruction order, outlives the installed services.
  MemoryConsole console;
  std::string errorOutput;
  const ScopedRunServices services{[this](RunServices& s) {
    s.console = &console;
    s.errorOutput = [this](std::string_view bytes) { errorOutput += bytes; };
  }};
};

TEST_F(ConsoleTest, WriteLineWithEmptyOrNoTextOnlyBreaksTheLine) {
  console.clearScreen();
  console.writeLine();
  console.writeLine("");
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 0);
  EXPECT_EQ(console.screen().plainText(), "");
}

TEST_F(ConsoleTest, KeyWaitAfterClearRowFromWritesOnTheNextRow) {
  console.writeAt(22, 0, "zero column text");
  // Clearing from column 5 leaves "zero " and row() drops the blank; the key prompt then goes on
  // the row below, with the key echoed after it.
  console.clearRowFrom(22, 5);
  console.keys().typeLater(keysOf("k"));
  EXPECT_EQ(console.waitKey(), 'k');
  EXPECT_EQ(row(22), "zero");
  EXPECT_EQ(row(23), "Press any key to continue...k");
}

TEST_F(ConsoleTest, KeyWaitEchoesOnlyPrintableKeys) {
  console.keys().typeLater(keysOf({keys::kPageDown}));
  EXPECT_EQ(console.waitKey(), std::nullopt);
  EXPECT_EQ(row(1), "Press any key to continue...");
  console.keys().typeLater(keysOf(" "));
  EXPECT_EQ(console.waitKey(), ' ');
}

TEST_F(ConsoleTest, LineInputEditsAndEchoes) {
  console.clearScreen();
  console.keys().typeLater(keysOf("ab\bc"));
  console.keys().typeLater(keysOf({keys::kLeft, 'd', keys::kEscape, keys::kRight, keys::kEnter}));
  // The edits leave the answer "ad"; column 8 is just past "Name? ad", so Enter does not move the
  // cursor to a new row.
  EXPECT_EQ(console.readLine("Name? "), "ad");
  EXPECT_EQ(row(1), "Name? ad");
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 8);  // nothing after Enter
}

TEST_F(ConsoleTest, LineInputIgnoresEscapeAndBackspaceOnAnEmptyAnswer) {
  console.keys().typeLater(keysOf({keys::kEscape, keys::kBackspace, keys::kEnter}));
  EXPECT_EQ(console.readLine("? "), "");
  EXPECT_EQ(row(1), "?");
  EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(ConsoleTest, LineInputKeepsTheFirst255Characters) {
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char>('a' + i % 26);
  console.keys().typeLater(keysOf(typed + "\r"));
  // Only the first 255 of the 300 letters are kept; the expected cursor fits rows of 80 columns, 3
  // × 80 + 15 = 255.
  EXPECT_EQ(console.readLine(""), typed.substr(0, 255));
  EXPECT_EQ(console.cursorRow(), 4);  // 255 characters from row 1: three full rows and 15
  EXPECT_EQ(console.cursorColumn(), 15);
}

TEST_F(ConsoleTest, InputThatEndsActsAsEnter) {
  console.keys().typeLater(keysOf("abc"));
  EXPECT_EQ(console.readLine("? "), "abc");
  EXPECT_EQ(console.waitKey(), std::nullopt);
  EXPECT_EQ(console.readKey().code, keys::kEndOfInput);
}

TEST_F(ConsoleTest, KeysTypedDuringComputationServeTheNextWait) {
  console.keys().typeNow(keysOf("xy"));
  // poll drains the key source into the console, so the source is used up while "x" and "y" still
  // wait for the next reads; readLine ends when the keys run out.
  console.poll();
  EXPECT_TRUE(console.keys().usedUp());
  EXPECT_EQ(console.waitKey(), 'x');
  EXPECT_EQ(console.readLine("? "), "y");
}

TEST_F(ConsoleTest, PollOnlyReadsWhenItIsDue) {
  volatile std::sig_atomic_t due = 0;
  // poll reads keys only while this flag is set, then clears it.
  console.pacePolling(&due);
  console.keys().typeNow(keysOf("x"));
  console.poll();
  EXPECT_FALSE(console.keys().usedUp());
  due = 1;
  console.poll();
  EXPECT_TRUE(console.keys().usedUp());
  EXPECT_EQ(due, 0);
}

TEST_F(ConsoleTest, CancelKeyDuringComputationEndsTheRunWithTheReport) {
  ProcedureScope main("COWORD");
  main.at(16);
  ProcedureScope stage("COSINE");
  stage.at(7);
  console.keys().typeNow(keysOf({'a', keys::kAltC}));
  try {
    console.poll();
    FAIL() << "the cancel key must end the run";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 0);
  }
  // The report lists the open procedure scopes innermost first, each with the number given to
  // at(); Alt-C ends the run with status 0.
  EXPECT_EQ(errorOutput, "\r\nCancelled at: COSINE(7)\r\nCOWORD(16)\r\n");
}

TEST_F(ConsoleTest, CancelKeysEndKeyWaitsAndLineInput) {
  console.keys().typeLater(keysOf({'a', keys::kBreak}));
  EXPECT_THROW(console.readLine("? "), RunStopped);
  console.keys().typeLater(keysOf({keys::kInterrupt}));
  try {
    console.waitKey();
    FAIL();
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 130);
  }
}

TEST_F(ConsoleTest, LineOutputFollowsConsoleEchoPositionedOutputDoesNot) {
  console.clearScreen();
  // With echo off, writeLine and writeText leave the screen untouched while writeAt still draws,
  // so only row 5 has text.
  reportChannel().setConsoleEcho(false);
  console.writeLine("to the report file only");
  console.writeText("also");
  console.writeAt(5, 0, "shown");
  EXPECT_EQ(console.screen().plainText(), "\n\n\n\n\nshown\n");
  reportChannel().setConsoleEcho(true);
  console.writeLine("seen");
  EXPECT_EQ(row(6), "seen");
}

}  // namespace
}  // namespace coword
