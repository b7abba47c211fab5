/*
 * Tests how raised failures are answered: by the interactive alert on a console, by the
 * unrecoverable path when handling nests too deep, and by the scripted handler that only writes
 * messages. The fixture sends error output to a string and installs interactive handling, so each
 * raiseFailure shows an alert and maps the chosen option to a Decision. Quitting writes the
 * message and the procedure call stack to the error output.
 */
#include "ui/failure_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/call_stack.h"
#include "base/error_output.h"
#include "base/run_services.h"
#include "support/scratch_directory.h"
#include "ui/memory_console.h"
#include "ui/run_reports.h"
#include "ui/unrecoverable.h"

namespace coword {
namespace {

// A retryable, defaultable open error, so its alert offers Quit, Retry and Default.
Failure openFailure() {
  Failure failure = makeFailure(kOpenError, "SDF", 1001);
  failure.fileName = "words.txt";
  setSystemError(failure, ENOENT);  // DOS error 2
  failure.canRetry = true;
  failure.canDefault = true;
  return failure;
}

class FailureDialogueTest : public ::testing::Test {
 protected:
  MemoryConsole console;
  std::string errors;
  const ScopedRunServices services{[this](RunServices& s) {
    s.errorOutput = [this](std::string_view bytes) { errors += bytes; };
    s.failureHandler = interactiveFailureHandling(console);
  }};
};

TEST_F(FailureDialogueTest, TheAlertShowsMessageAndNoteAndTheChoiceDecides) {
  console.keys().typeLater(keysOf("r"));
  // Retry returns straight away and writes nothing to the error output.
  EXPECT_EQ(raiseFailure(openFailure()).decision, Decision::Retry);
  const Screen& box = console.screensAtWaits().at(0);
  std::string shown = box.plainText();
  EXPECT_NE(shown.find("Error SDF/1001  Open error: words.txt"), std::string::npos);
  EXPECT_NE(shown.find("(DOS Error 2)"), std::string::npos);
  EXPECT_NE(shown.find(" Quit    Retry    Default "), std::string::npos);
  EXPECT_EQ(errors, "");

  // Left from the first option wraps to Default.
  console.keys().typeLater(keysOf({keys::kLeft, keys::kEnter}));
  EXPECT_EQ(raiseFailure(openFailure()).decision, Decision::Default);
}

TEST_F(FailureDialogueTest, EscShowsTheSameBoxAgain) {
  // Right moves to Retry and each Esc redisplays the box, so there are four waits before 'd'
  // decides.
  console.keys().typeLater(keysOf({keys::kRight, keys::kEscape, keys::kEscape, 'd'}));
  EXPECT_EQ(raiseFailure(openFailure()).decision, Decision::Default);
  const std::vector<Screen>& waits = console.screensAtWaits();
  ASSERT_EQ(waits.size(), 4u);  // first box, moved selection, shown again twice
  EXPECT_EQ(waits[2].plainText(), waits[0].plainText());
  // Row rows/2+1, column 40, lies in Retry's highlighted cells. Because that colour matches the
  // first box, the redisplay starts again from the first selection.
  EXPECT_EQ(waits[2].at(waits[2].rows() / 2 + 1, 40).colour,
            waits[0].at(waits[0].rows() / 2 + 1, 40).colour);
}

TEST_F(FailureDialogueTest, QuitReportsOnTheErrorOutputAndBreaks) {
  // Each ProcedureScope adds a level to the call stack, and at() records its line. The report
  // lists the innermost level first.
  ProcedureScope main("COWORD");
  main.at(10);
  ProcedureScope import("IMPORTFIXEDWIDTH");
  import.at(3);
  console.keys().typeLater(keysOf("q"));
  EXPECT_EQ(raiseFailure(openFailure()).decision, Decision::Break);
  EXPECT_EQ(errors,
            "\r\nError SDF/1001  Open error: words.txt (DOS Error 2)"
            "\r\nCalled from IMPORTFIXEDWIDTH(3)  "
            "\r\nCalled from COWORD(10)  ");
  try {
    console.keys().typeLater(keysOf("q"));
    raiseFailureOrStop(openFailure());
    FAIL() << "Quit must end the run";
  } catch (const RunStopped& stopped) {
    // raiseFailureOrStop turns Break into RunStopped with exit status 1.
    EXPECT_EQ(stopped.exitStatus(), 1);
  }
}

TEST_F(FailureDialogueTest, InputThatEndedChoosesQuit) {
  // With no keys queued the input is already at its end, which answers Quit.
  EXPECT_EQ(raiseFailure(openFailure()).decision, Decision::Break);
}

TEST_F(FailureDialogueTest, SilentRulesAskNothing) {
  Failure divide = makeFailure(kZeroDivisor, "BASE", 1340);
  divide.canSubstitute = true;
  // A zero divisor that allows substitution is decided without showing an alert.
  EXPECT_EQ(raiseFailure(divide).decision, Decision::Substitute);
  EXPECT_TRUE(console.screensAtWaits().empty());
}

// Keys that cannot be read without a failure: every question raises the next.
class RaisingKeys : public KeySource {
 public:
  // Each wait for a key raises another failure, so each alert nests one more handling until the
  // limit is reached.
  std::optional<Key> nextKey(bool wait) override {
    if (wait) raiseFailure(openFailure());
    return std::nullopt;
  }
};

using FailureDialogueDeathTest = testing::ScratchDirectoryTest;

TEST_F(FailureDialogueDeathTest, ANinthNestedHandlingIsUnrecoverable) {
  const auto nest = [] {
    ScreenConsole console(25, 80, std::make_unique<RaisingKeys>(), std::make_unique<NoDisplay>());
    const ScopedRunServices handling(
        [&](RunServices& s) { s.failureHandler = interactiveFailureHandling(console); });
    ProcedureScope main("COWORD");
    main.at(13);
    raiseFailure(openFailure());
  };
  // The process exits with status 1 and prints the unrecoverable message. The crash log goes to
  // run_out.log in the scratch directory.
  EXPECT_EXIT(nest(), ::testing::ExitedWithCode(1),
              "Unrecoverable error 9003: Too many recursive error handler calls");
  const std::string log = readFile("run_out.log");
  EXPECT_EQ(log.rfind("Application Internal Error - ", 0), 0u);
  EXPECT_NE(log.find("\nUnrecoverable error 9003: Too many recursive error handler calls\n"
                     "Called from COWORD(13)\n" +
                     std::string(72, '-') + "\n"),
            std::string::npos);
}

// The crash log carries a header, the error line and one Called from line per level, adding "in
// file" only when a file is known. It ends with 72 dashes.
TEST(UnrecoverableReports, CrashLogAndErrorOutputLines) {
  const std::vector<CallLevel> levels{{"CHISQ", 12, "chisq.prg"}, {"COWORD", 17, ""}};
  EXPECT_EQ(crashLogEntry(kTooManyNestedFailures, "/usr/bin/coword", "2024.03.05 14:07:09", levels),
            "Application Internal Error - /usr/bin/coword\n"
            "Terminated at: 2024.03.05 14:07:09\n"
            "Unrecoverable error 9003: Too many recursive error handler calls\n"
            "Called from CHISQ(12) in chisq.prg\n"
            "Called from COWORD(17)\n" +
                std::string(72, '-') + "\n");
  EXPECT_EQ(unrecoverableReport(kOutOfMemory, levels),
            "\r\nUnrecoverable error 9001: Memory allocation failed\r\n"
            "Called from CHISQ(12) in chisq.prg\n"
            "Called from COWORD(17)\n");
}

TEST(ScriptedFailureHandling, DataWidthGoesOnWithDefaultEverythingElseQuits) {
  std::string errors;
  const ScopedRunServices errorOutput(
      [&](RunServices& s) { s.errorOutput = [&](std::string_view bytes) { errors += bytes; }; });
  const FailureHandler handling = scriptedFailureHandling();
  Failure width = makeFailure(kDataWidthError, "TABLES", 1021);
  width.operation = "CHI_SQ";
  width.canDefault = true;
  // Scripted handling continues with Default for a data width error and breaks on anything else.
  // It writes one line to the error output for each failure.
  EXPECT_EQ(handling(width).decision, Decision::Default);
  EXPECT_EQ(handling(openFailure()).decision, Decision::Break);
  EXPECT_EQ(errors,
            "coword: a value is too wide for the field CHI_SQ; it holds asterisks and the run "
            "goes on\n"
            "coword: cannot open words.txt: No such file or directory\n");
}

}  // namespace
}  // namespace coword
