/*
 * Checks the console that scripted runs use: it prints its plain message lines to a file
 * descriptor with a "coword: " prefix and trailing spaces trimmed, and it never waits for a key.
 * Each test hands it the write end of a pipe and reads the pipe back through printed(). The
 * fixture also sends the run services' error output into errors, so a test can show that nothing
 * went that way. The signal test installs the run signals and expects each raised signal to stop
 * the run at the next poll.
 */
#include "ui/scripted_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "base/error_output.h"
#include "base/failure.h"
#include "base/result_figures.h"
#include "base/run_services.h"
#include "ui/run_signals.h"

namespace coword {
namespace {

class ScriptedConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // fds[0] is the read end and fds[1] the write end that each console writes to.
    ASSERT_EQ(::pipe(fds), 0);
  }
  void TearDown() override {
    for (int fd : fds) {
      if (fd >= 0) ::close(fd);
    }
  }
  // What was written to the error stream so far (closes it).
  std::string printed() {
    ::close(fds[1]);
    // Closing the write end lets read() reach end of file so the loop below ends; -1 stops
    // TearDown from closing the descriptor a second time.
    fds[1] = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }
  int fds[2] = {-1, -1};
  std::string errors;
  // Anything sent through the run services' error output lands in errors instead, which the signal
  // test expects to stay empty.
  const ScopedRunServices services{[this](RunServices& s) {
    s.errorOutput = [this](std::string_view bytes) { errors += bytes; };
  }};
};

TEST_F(ScriptedConsoleTest, AScreenThatWaitsPrintsItsMessageAndGoesOn) {
  ScriptedConsole console(fds[1]);
  console.clearScreen();
  console.writeLine();
  console.writeLine("Only the first 1023 words will be included. ");
  console.writeLine("If you want to escape, use Ctrl-Alt-C.     ");
  console.writeLine();
  EXPECT_EQ(console.waitKey(), std::nullopt);

  console.clearScreen();
  console.writeAt(10, 5, "The mean of the cosine of the lower triangle is  :  0.167");
  // Text placed with writeAt is never printed, and neither are clearScreen or a blank writeLine;
  // the expected output holds only the two message lines, with their trailing spaces cut.
  console.resultScreenShown();  // its figures go to standard output instead
  EXPECT_EQ(console.waitKey(), std::nullopt);
  EXPECT_EQ(printed(),
            "coword: Only the first 1023 words will be included.\n"
            "coword: If you want to escape, use Ctrl-Alt-C.\n");
}

TEST_F(ScriptedConsoleTest, AQuestionIsLeftWithEnterSoItsGivenAnswerStands) {
  // readKey answers Enter at once, so the default choice of a question is taken.
  EXPECT_EQ(ScriptedConsole(fds[1]).readKey().code, keys::kEnter);
}

// Each signal that stops a run ends it with 128 + its number, as a shell
// reports a program the signal itself ended, and says what stopped it.
TEST_F(ScriptedConsoleTest, SignalsStopTheRunWith128PlusTheirNumber) {
  struct Case {
    int signal;
    int status;
    const char* said;
  };
  ScriptedConsole console(fds[1]);
  installRunSignals({.pollTimer = false});
  console.pacePolling(pollDueFlag());
  // With no signal raised yet, poll returns without throwing.
  console.poll();  // nothing due
  std::string expected;
  for (const Case& c : {Case{SIGINT, 130, "coword: interrupted\n"},
                        Case{SIGTERM, 143, "coword: terminated\n"},
                        Case{SIGHUP, 129, "coword: hung up\n"}}) {
    // Once the signal is caught, the next poll must throw RunStopped, e.g. SIGTERM (15) gives 128
    // + 15 = 143.
    std::raise(c.signal);
    try {
      console.poll();
      ADD_FAILURE() << "signal " << c.signal << " must end the run";
    } catch (const RunStopped& stopped) {
      EXPECT_EQ(stopped.exitStatus(), c.status) << c.signal;
    }
    expected += c.said;
  }
  // The handlers are removed before the pipe is read, so no later signal can reach them.
  uninstallRunSignals();
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(errors, "");
}

TEST(ResultFigures, LabelledLinesWithTheScreensFigures) {
  // Reals are shown to three decimals (0.16666 gives 0.167) and the integers 0 and 1 are shown as
  // 0.000 and 1.000.
  const ResultFigures figures{"matrix", Number::real(0.16666, 6), Number::real(0.25, 6),
                              Number::integer(0), Number::integer(1)};
  EXPECT_EQ(resultLines(figures), (std::vector<std::string>{
                                      "matrix mean cosine: 0.167",
                                      "matrix mean positive cosine: 0.250",
                                      "matrix zero correlation lower bound: 0.000",
                                      "matrix zero correlation upper bound: 1.000",
                                  }));
}

}  // namespace
}  // namespace coword
