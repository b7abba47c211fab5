// The real program, driven from outside as a user or a script would.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "program_launch.h"
#include "dialogue_texts.h"
#include "program_runner.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"
#include "support/table_files.h"

namespace coword {
namespace {

using testing_support::Finished;
using testing_support::runWithPipes;
using testing_support::kKeyWaitPrompt;
using testing_support::kDocumentQuestion;
using testing_support::kWordQuestion;
using testing_support::TerminalEmulator;
using testing_support::TerminalSession;


// In a scratch directory holding the bundled sample corpus.
class ProgramTest : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }
};

TEST_F(ProgramTest, HelpVersionAndUsageErrors) {
  const Finished help = runWithPipes({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: coword\n", 0), 0u);
  for (const char* status : {"  0    done", "  1    a failure", "  2    usage", "  129  ended by SIGHUP",
                             "  130  interrupted", "  143  ended by SIGTERM"}) {
    EXPECT_NE(help.out.find(std::string("\n") + status), std::string::npos) << status;
  }
  for (const char* option : {"--version", "-V"}) {
    const Finished version = runWithPipes({option}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "coword " COWORD_VERSION "\n");
  }

  // One line naming the problem, then where to look; nothing of the run.
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } wrong[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"words.txt"}, "unknown argument 'words.txt'"},
      {{"--words", "words.txt"}, "--words and --documents go together"},
      {{"--documents", "3"}, "--words and --documents go together"},
      {{"--words", "words.txt", "--documents", "three"},
       "--documents needs a whole number of at least 1, not 'three'"},
      {{"--words", "words.txt", "--documents", "-1"},
       "--documents needs a whole number of at least 1, not '-1'"},
      {{"--words", "words.txt", "--documents", "0"},
       "--documents needs a whole number of at least 1, not '0'"},
      {{"--words", "words.txt", "--documents", "2.5"},
       "--documents needs a whole number of at least 1, not '2.5'"},
      {{"--words", "words.txt", "--documents", "3", "--ratio", "maybe"},
       "--ratio is yes or no, not 'maybe'"},
      {{"--ratio", "yes"}, "--ratio needs --words and --documents"},
      {{"--words"}, "--words needs a value"},
      {{"--resolution", "0"}, "--resolution needs a number above 0, not '0'"},
      {{"--resolution", "-1"}, "--resolution needs a number above 0, not '-1'"},
      {{"--resolution", "fine"}, "--resolution needs a number above 0, not 'fine'"},
      {{"--resolution", "inf"}, "--resolution needs a number above 0, not 'inf'"},
      {{"--resolution"}, "--resolution needs a value"},
  };
  for (const auto& c : wrong) {
    const Finished finished = runWithPipes(c.arguments, "");
    EXPECT_EQ(finished.status, 2) << c.problem;
    EXPECT_EQ(finished.err, "coword: " + c.problem + "\nTry 'coword --help'.\n");
    EXPECT_EQ(finished.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists("words.dbf"));
}

TEST_F(ProgramTest, PipedKeysAndPlainTextScreens) {
  const Finished finished = runWithPipes({}, "x\r\n\r\n8\r\n");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(finished.out.find('\x1b'), std::string::npos);  // no control sequences
  const std::string banner =
      "\n"
      "         coword: co-word analysis of a corpus of plain-text documents\n"
      "\n"
      "         The maximum number of different words is 1024.\n"
      "         The words have to be unique.\n"
      "\n"
      "         The number of documents is only limited by the disk-size.\n"
      "         The documents are named TEXT1.TXT, TEXT2.TXT, etc.\n"
      "\n"
      "         The programme creates a file MATRIX.dbf, containing a\n"
      "         matrix in which the documents are the cases and\n"
      "         the words the variables. COOCC.dbf contains the co-word\n"
      "         matrix and COSINE.dbf the normalized co-occurrence matrix.\n"
      "\n"
      "         Additionally, the files COOCC.DAT and COSINE.DAT are written\n"
      "         in the so-called DL format for Ucinet and Pajek.\n"
      "\n"
      "         The programme may overwrite files in the same directory!\n"
      "         Therefore, run the programme in a special directory.\n"
      "\n" +
      kKeyWaitPrompt + "\n";
  const std::string questionHeader =
      "\n\n\n"
      "             The file-extension .TXT is obligatory !\n"
      "             Other file-extensions will lead to a program abort.\n"
      "\n\n\n";
  const std::string expected = banner + questionHeader + kWordQuestion + "\n" + questionHeader +
                               kWordQuestion + "\n" + kDocumentQuestion + "\n";
  EXPECT_EQ(finished.out.substr(0, expected.size()), expected);
}

// The README's example of keys from a pipe, taken from the README's own text:
// it must run the sample corpus as the dialogue would.
TEST_F(ProgramTest, TheReadmesPipedKeysRunTheSampleCorpus) {
  std::ifstream readme(std::filesystem::path(COWORD_SOURCE_DIR) / "README.md");
  std::string command;
  for (std::string line; std::getline(readme, line);) {
    if (line.find("printf '") != std::string::npos && line.find("| coword") != std::string::npos) {
      command = line;
    }
  }
  ASSERT_FALSE(command.empty()) << "no piped example in the README";
  const std::size_t open = command.find("printf '") + 8;
  const std::string format = command.substr(open, command.find('\'', open) - open);
  std::string keys;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '\\' || i + 1 == format.size()) {
      keys += format[i];
      continue;
    }
    const char escaped = format[++i];
    keys += escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped;
  }
  const Finished finished = runWithPipes({}, keys);
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_TRUE(fileExists("text8.dbf"));
  EXPECT_FALSE(fileExists("text9.dbf"));
  EXPECT_NE(finished.out.find("The mean of the cosine of the lower triangle is  :  0.294"),
            std::string::npos)
      << finished.out;
}

TEST_F(ProgramTest, PipedInputThatEndsEarlyNeverHangs) {
  // No answer is no number of documents: the failure dialogue asks, and the
  // end of input answers it with Quit.
  const Finished finished = runWithPipes({}, "");
  EXPECT_EQ(finished.status, 1) << finished.err;
}

TEST_F(ProgramTest, PipedCancelKeyEndsTheRunWithTheReport) {
  const Finished finished = runWithPipes({}, "x\n\x1c");
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.err, "\r\nCancelled at: COWORD(6)\r\n");
}

TEST_F(ProgramTest, ScriptedRunWithoutScreens) {
  const Finished finished =
      runWithPipes({"--words", "words.txt", "--documents", "8", "--timings"}, "");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(finished.out.find("Press any key"), std::string::npos);
  EXPECT_NE(finished.err.find("timing COSINE: "), std::string::npos);
  EXPECT_NE(finished.err.find("timing total: "), std::string::npos);
  // Every line on standard output is a labelled figure.
  std::size_t from = 0;
  while (from < finished.out.size()) {
    const std::size_t end = finished.out.find('\n', from);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(finished.out.substr(from, end - from).find(": "), std::string::npos);
    from = end + 1;
  }
}

// The number of themes on a use's line "TABLE themes: N, motor: ...", or -1.
int themeCount(const std::string& out, const std::string& table) {
  const std::string label = "\n" + table + " themes: ";
  const std::size_t at = ("\n" + out).find(label);
  if (at == std::string::npos) return -1;
  const std::size_t comma = out.find(", motor: ", at);
  if (comma == std::string::npos) return -1;
  return std::stoi(out.substr(at + label.size() - 1, comma - (at + label.size() - 1)));
}

TEST_F(ProgramTest, ScriptedRunPrintsTheThemesOfEachUseAndAFinerResolutionGivesMore) {
  const Finished plain = runWithPipes({"--words", "words.txt", "--documents", "8", "--ratio", "yes"}, "");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_GE(themeCount(plain.out, "matrix"), 2) << plain.out;
  EXPECT_GE(themeCount(plain.out, "obsexp"), 2) << plain.out;
  const Finished finer = runWithPipes(
      {"--words", "words.txt", "--documents", "8", "--resolution", "2.5"}, "");
  ASSERT_EQ(finer.status, 0) << finer.err;
  EXPECT_GT(themeCount(finer.out, "matrix"), themeCount(plain.out, "matrix")) << finer.out;
  const Finished coarser = runWithPipes(
      {"--words", "words.txt", "--documents", "8", "--resolution=0.3"}, "");
  ASSERT_EQ(coarser.status, 0) << coarser.err;
  EXPECT_LT(themeCount(coarser.out, "matrix"), themeCount(plain.out, "matrix")) << coarser.out;
}

// Ctrl+C, a request to end and a hang-up stop a scripted run with 128 + the
// signal's number, after the clean-up of a stopped run, and with no figures on
// standard output that a caller could take for the run's.
TEST_F(ProgramTest, ScriptedRunStoppedBySignalsEndsWithTheirStatusAndWholeTables) {
  // Enough documents that the run is still preparing them when the first
  // line table shows up.
  constexpr int kDocuments = 3000;
  for (int n = 9; n <= kDocuments; ++n) {
    std::filesystem::copy_file("TEXT" + std::to_string((n - 1) % 8 + 1) + ".TXT", "TEXT" + std::to_string(n) + ".TXT");
  }
  struct Case {
    int signal;
    int status;
    std::string said;
  };
  for (const Case& c : {Case{SIGINT, 130, "coword: interrupted\n"},
                        Case{SIGTERM, 143, "coword: terminated\n"},
                        Case{SIGHUP, 129, "coword: hung up\n"}}) {
    SCOPED_TRACE(c.said);
    std::filesystem::remove("text1.dbf");
    bool signalled = false;
    const Finished finished = runWithPipes(
        {"--words", "words.txt", "--documents", std::to_string(kDocuments)}, "", [&](pid_t program) {
          if (!std::filesystem::exists("text1.dbf")) return false;
          signalled = ::kill(program, c.signal) == 0;
          return true;
        });
    ASSERT_TRUE(signalled);
    EXPECT_EQ(finished.status, c.status) << finished.err;
    EXPECT_EQ(finished.out, "");
    // It says so, names the line table it was writing (if it had written to
    // one when the signal came), and leaves none of the temporary tables.
    ASSERT_EQ(finished.err.rfind(c.said, 0), 0u) << finished.err;
    const std::string unfinished = finished.err.substr(c.said.size());
    if (!unfinished.empty()) {
      EXPECT_EQ(unfinished.rfind("coword: the run stopped with these tables open; they may be "
                                 "incomplete: text",
                                 0),
                0u)
          << finished.err;
    }
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name.rfind("wftemp", 0), 0u) << name;
      EXPECT_NE(name.rfind("temp", 0), 0u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("coocc.dbf"));
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().extension() != ".dbf") continue;
      EXPECT_EQ(testing::wholeTableProblem(entry.path().string()), "");
    }
    if (const auto misread = testing::misreadTables(".")) {
      EXPECT_EQ(*misread, std::vector<std::string>{});
    }
  }
}

TEST_F(ProgramTest, TerminalThroughBannerQuestionsAndWorkingScreenToAltC) {
  TerminalSession session;
  ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
  const TerminalEmulator& screen = session.screen();
  EXPECT_EQ(screen.row(3), "         The maximum number of different words is 1024.");
  EXPECT_EQ(screen.row(0), "");
  session.type("x");
  ASSERT_TRUE(session.waitForRow(8, kWordQuestion)) << screen.text();
  EXPECT_EQ(screen.row(3), "             The file-extension .TXT is obligatory !");
  EXPECT_EQ(screen.cursorColumn(), 55);
  session.type("wordz\x7f" "s.txt\r");
  ASSERT_TRUE(session.waitForRow(9, kDocumentQuestion)) << screen.text();
  EXPECT_EQ(screen.row(8), kWordQuestion + " words.txt");
  // The answer, and Alt+C right behind it: the run is cancelled right after
  // the working screen shows.
  session.type("3\r\x1b" "c");
  EXPECT_EQ(session.finish(), 0);
  EXPECT_EQ(screen.row(7), "     !!  The computer is executing the programme.         !!");
  EXPECT_EQ(screen.row(10), "     !!  You may Escape at any time with Alt - C          !!");
  EXPECT_EQ(screen.row(15), "Cancelled at: COWORD(9)");
  EXPECT_EQ(screen.row(3), "");
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_FALSE(screen.mouseReporting());
  EXPECT_EQ(screen.cursorRow(), 16);
  EXPECT_TRUE(screen.unknownSequences().empty());
  EXPECT_TRUE(session.cooked());
  EXPECT_TRUE(fileExists("words.txt"));
}

// A lone ESC with nothing after it for a moment is the Esc key, not the start
// of Alt+C: typed at the word question and followed a second later by 'c', it
// is ignored there and the 'c' is part of the answer.
TEST_F(ProgramTest, TerminalEscAloneIsTheEscKey) {
  TerminalSession session;
  ASSERT_TRUE(session.waitForRow(20, kKeyWaitPrompt)) << session.screen().text();
  const TerminalEmulator& screen = session.screen();
  session.type("x");
  ASSERT_TRUE(session.waitForRow(8, kWordQuestion)) << screen.text();
  session.type("\x1b");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  session.type("c");
  ASSERT_TRUE(session.waitForRow(8, kWordQuestion + " c")) << screen.text();
  // The answer becomes words.txt again; the run goes on to its first result
  // screen.
  session.type("\b\r8\r");
  ASSERT_TRUE(session.waitFor([](const TerminalEmulator& s) {
    return s.text().find("The mean of the cosine") != std::string::npos;
  })) << screen.text();
  session.type("x");
  // Esc at the observed/expected question declines the ratio routine.
  ASSERT_TRUE(session.waitFor([](const TerminalEmulator& s) {
    return s.text().find("the observed / expected values? (Y/N)") != std::string::npos;
  })) << screen.text();
  session.type("\x1b");
  EXPECT_EQ(session.finish(), 0) << screen.text();
  EXPECT_TRUE(fileExists("tfidf.dbf"));
  EXPECT_FALSE(fileExists("obsexp.dbf"));
  EXPECT_TRUE(session.cooked());
}

// A folder in the way of the word table: the create fails with the box, as a
// table held elsewhere or a refusing disk would make it fail.
class AlertBoxOnTheTerminal : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directory("words.dbf");
    session.emplace();
  }

  static bool showsCreateError(const TerminalEmulator& screen) {
    return screen.text().find("| Error TABLES/1004  Create error: words.dbf |") != std::string::npos;
  }

  // The word table is set up before the banner shows.
  void runToTheBox() {
    ASSERT_TRUE(session->waitFor(showsCreateError)) << session->screen().text();
    EXPECT_NE(session->screen().text().find("|          Quit    Retry    Default          |"), std::string::npos)
        << session->screen().text();
  }

  std::optional<TerminalSession> session;  // started in the scratch folder
};

TEST_F(AlertBoxOnTheTerminal, QuitEndsTheRunWithStatus1AndTheTerminalRestored) {
  runToTheBox();
  session->type("q");
  EXPECT_EQ(session->finish(), 1);
  const TerminalEmulator& screen = session->screen();
  EXPECT_NE(screen.text().find("Error TABLES/1004  Create error: words.dbf (DOS Error 21)"), std::string::npos)
      << screen.text();
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_FALSE(screen.mouseReporting());
  EXPECT_TRUE(screen.unknownSequences().empty());
  EXPECT_TRUE(session->cooked());
}

TEST_F(AlertBoxOnTheTerminal, RetryAfterTheCauseIsGoneCreatesTheTableAndGoesOn) {
  runToTheBox();
  std::filesystem::remove("words.dbf");
  session->type("r");
  ASSERT_TRUE(session->waitForRow(20, kKeyWaitPrompt)) << session->screen().text();
  EXPECT_FALSE(showsCreateError(session->screen()));
  EXPECT_TRUE(std::filesystem::is_regular_file("words.dbf"));
  session->type("\x1b" "c");
  EXPECT_EQ(session->finish(), 0);
  EXPECT_NE(session->screen().text().find("Cancelled at: "), std::string::npos) << session->screen().text();
  EXPECT_TRUE(session->cooked());
}

}  // namespace
}  // namespace coword
