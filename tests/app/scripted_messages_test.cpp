// What a scripted run says on standard error, on the real program: every
// message a line "coword: ...", failures with the file and the system's reason
// in words, nothing left of the temporary tables after a failure, and a
// warning for every word cut at the width of its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "program_launch.h"
#include "program_runner.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using testing_support::Finished;
using testing_support::runWithPipes;

class ScriptedMessagesTest : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }

  static std::set<std::string> filesHere() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Every line "coword: ...", LF only, no trailing blank, the last one ended.
  static void expectMessageLines(const std::string& err) {
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n') << err;
    EXPECT_EQ(err.find('\r'), std::string::npos) << err;
    for (std::size_t from = 0; from < err.size();) {
      const std::size_t end = err.find('\n', from);
      const std::string line = err.substr(from, end - from);
      EXPECT_EQ(line.rfind("coword: ", 0), 0u) << line;
      EXPECT_NE(line.back(), ' ') << line;
      from = end + 1;
    }
  }
};

TEST_F(ScriptedMessagesTest, AWordFileThatCannotBeReadStopsTheRunBeforeAnyWork) {
  std::filesystem::create_directory("folder.txt");
  const std::set<std::string> before = filesHere();
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--words", "nope.txt", "--documents", "8"},
       "coword: cannot open nope.txt: No such file or directory\n"},
      {{"--words", "folder.txt", "--documents", "8"}, "coword: cannot open folder.txt: Is a directory\n"},
      {{"--words", "nope.txt", "--documents", "8", "--verbose"},
       "coword: cannot open nope.txt: No such file or directory\n"
       "coword: Error SDF/1001  Open error: nope.txt (DOS Error 2)\n"},
  };
  for (const auto& c : cases) {
    const Finished finished = runWithPipes(c.arguments, "");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, c.err);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(filesHere(), before);
  }
  // The word file is found ignoring case, as the documents are.
  std::filesystem::rename("words.txt", "Words.TXT");
  EXPECT_EQ(runWithPipes({"--words", "words.txt", "--documents", "8"}, "").status, 0);
}

TEST_F(ScriptedMessagesTest, AFailureNamesTheFileAndTheReasonAndLeavesNoTemporaryTables) {
  std::filesystem::create_directory("cosine.dbf");  // the cosine table cannot be made
  const Finished quiet = runWithPipes({"--words", "words.txt", "--documents", "8"}, "");
  EXPECT_EQ(quiet.status, 1);
  // The co-occurrence table was made empty, to be filled later: unfinished.
  EXPECT_EQ(quiet.err,
            "coword: cannot create cosine.dbf: Is a directory\n"
            "coword: the run stopped with these tables open; they may be incomplete: coocc.dbf\n");
  for (const std::string& name : filesHere()) {
    EXPECT_NE(name.rfind("wftemp", 0), 0u) << name;
    EXPECT_NE(name.rfind("temp", 0), 0u) << name;
  }

  const Finished verbose = runWithPipes({"--words", "words.txt", "--documents", "8", "--verbose"}, "");
  EXPECT_EQ(verbose.status, 1);
  EXPECT_EQ(verbose.err.rfind("coword: cannot create cosine.dbf: Is a directory\n"
                              "coword: Error TABLES/1004  Create error: cosine.dbf (DOS Error 21)\n"
                              "coword:   called from ",
                              0),
            0u)
      << verbose.err;
  expectMessageLines(verbose.err);
}

TEST_F(ScriptedMessagesTest, WarningsAndScreenMessagesAreMessageLines) {
  // A missing eighth document of nine, a word cut at 40 characters, and a
  // word that occurs nowhere (the zero-column screen, which ends the run).
  std::filesystem::rename("TEXT8.TXT", "TEXT9.TXT");
  testing::writeFileBytes("words.txt", testing::fileBytes("words.txt") +
                                  "A very long phrase that goes on beyond forty characters\r\n"
                                  "Zyxwvut\r\n");
  const Finished finished = runWithPipes({"--words", "words.txt", "--documents", "9", "--timings"}, "");
  EXPECT_EQ(finished.status, 1) << finished.err;
  expectMessageLines(finished.err);
  for (const char* message :
       {"coword: warning: document text8.txt not found, taken as empty\n",
        "coword: warning: the word \"A very long phrase that goes on beyond forty characters\" is "
        "longer than 40 characters; it is cut and becomes \"A VERY LONG PHRASE THAT GOE ON BEYOND F\"\n",
        "coword: The sumtotal of one of the variables (columns) adds up to zero.\n",
        "coword: words in no document: A very long phrase that goes on beyond forty characters, "
        "Zyxwvut (",
        "coword: timing total: "}) {
    EXPECT_NE(finished.err.find(message), std::string::npos) << message << "\n" << finished.err;
  }
}

// Control bytes of a path or of the word file never reach the terminal as
// they are: an ESC would retitle or clear it, a line end would split a
// message into a line without the program's name.
TEST_F(ScriptedMessagesTest, ControlBytesOfPathsAndWordsAreEscaped) {
  const Finished missing =
      runWithPipes({"--words", "no\nsuch\x1b[2J.txt", "--documents", "8"}, "");
  EXPECT_EQ(missing.status, 1);
  expectMessageLines(missing.err);
  EXPECT_NE(missing.err.find("cannot open no\\nsuch\\x1b[2J.txt"), std::string::npos)
      << missing.err;
  EXPECT_EQ(missing.err.find('\x1b'), std::string::npos);

  // A word line past the field's width is named in the warning.
  testing::writeFileBytes("words.txt", testing::fileBytes("words.txt") +
                                           "\x1b]0;pwned\x07 a phrase far longer than forty characters\x9b\n");
  const Finished cut = runWithPipes({"--words", "words.txt", "--documents", "8"}, "");
  expectMessageLines(cut.err);
  EXPECT_NE(cut.err.find("\\x1b]0;pwned\\x07 a phrase"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("characters\\x9b"), std::string::npos) << cut.err;
  EXPECT_EQ(cut.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(cut.err.find('\x07'), std::string::npos);
}

}  // namespace
}  // namespace coword
