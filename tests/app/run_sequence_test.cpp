#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error_output.h"
#include "base/failure.h"
#include "base/run_services.h"
#include "base/trailing_blanks.h"
#include "support/recording_failures.h"
#include "support/scratch_directory.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

std::string trimmed(const std::string& row) { return std::string(withoutTrailingBlanks(row)); }

// A run in a scratch directory on a memory console, with phases that note
// what they were given.
class RunSequenceTest : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    // The dialogue takes a count only when its last document is there.
    for (const char* document : {"TEXT1.TXT", "TEXT2.TXT", "TEXT3.TXT"}) writeFile(document, "");
    const auto note = [this](const char* name) {
      return [this, name](const RunValues& values) {
        calls.push_back(name);
        seen = values;
      };
    };
    phases.setUpWordList = [this] { calls.push_back("set-up"); };
    phases.convertDocuments = note("convert");
    phases.prepareWordList = note("words");
    phases.makeLineTables = note("lines");
    phases.createOccurrenceMatrix = [this] { calls.push_back("matrix"); };
    phases.countOccurrences = note("count");
    phases.cosineStage = [this] { calls.push_back("COSINE"); };
    phases.chisqStage = [this] { calls.push_back("CHISQ"); };
  }
  static std::vector<std::string> rows(const Screen& screen) {
    std::vector<std::string> all;
    for (int r = 0; r < screen.rows(); ++r) all.push_back(trimmed(screen.rowText(r)));
    return all;
  }

  MemoryConsole console;
  Phases phases;
  std::vector<std::string> calls;
  RunValues seen;
  std::string errors;
  const ScopedRunServices services{[this](RunServices& s) {
    s.console = &console;
    s.errorOutput = [this](std::string_view bytes) { errors += bytes; };
  }};
};

TEST_F(RunSequenceTest, DialogueScreensAnswersAndPhasesInOrder) {
  console.keys().typeLater(keysOf("xcorpus.lst\r 2 \r"));
  runSequence(phases, {});

  EXPECT_EQ(calls, (std::vector<std::string>{"set-up", "convert", "words", "lines", "matrix",
                                             "count", "COSINE", "CHISQ"}));
  EXPECT_EQ(seen.wordFileName, "corpus.txt");
  EXPECT_EQ(lastDocument(seen.documentCount), 2);

  const std::vector<Screen>& waits = console.screensAtWaits();
  ASSERT_EQ(waits.size(), 3u);
  const std::vector<std::string> banner = rows(waits[0]);
  EXPECT_EQ(banner[0], "");
  EXPECT_NE(banner[1], "");
  EXPECT_EQ(banner[3], "         The maximum number of different words is 1024.");
  EXPECT_EQ(waits[0].rowText(6).substr(0, 67),
            "         The number of documents is only limited by the disk-size. ");
  EXPECT_EQ(waits[0].rowText(8).substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(banner[18], "         Therefore, run the programme in a special directory.");
  EXPECT_EQ(banner[20], "Press any key to continue...");

  const std::vector<std::string> questions = rows(waits[2]);
  EXPECT_EQ(questions[3], "             The file-extension .TXT is obligatory !");
  EXPECT_EQ(questions[8], "     Name of file with words (default is words.txt)  ? corpus.lst");
  EXPECT_EQ(questions[9], "     How many files with texts                       ?");
  EXPECT_EQ(waits[2].cursorColumn(), 55);

  const std::vector<std::string> working = rows(console.screen());
  EXPECT_EQ(working[5], "");
  EXPECT_EQ(working[6], "     !!                                                   !!");
  EXPECT_EQ(working[10], "     !!  You may Escape at any time with Alt - C          !!");
  EXPECT_EQ(console.cursorRow(), 14);
  EXPECT_EQ(console.cursorColumn(), 0);
}

TEST_F(RunSequenceTest, CountsThatAreNoWholeNumberOrLackTheirLastDocumentAreAskedAgain) {
  std::filesystem::remove("TEXT3.TXT");
  testing::RecordingFailures retrying({Decision::Retry});
  console.keys().typeLater(keysOf("\r\r\r0\r 2.7 \rabc\r3\r2\r"));
  runSequence(phases, {});
  const std::vector<std::string> refusals = retrying.messages();
  EXPECT_EQ(seen.wordFileName, "words.txt");
  EXPECT_EQ(lastDocument(seen.documentCount), 2);
  ASSERT_EQ(refusals.size(), 5u);
  EXPECT_EQ(refusals[0], "Error SDF/1001  Open error: \"\" is not a number of documents (a whole number of at least 1)");
  EXPECT_NE(refusals[2].find("\" 2.7 \""), std::string::npos);
  EXPECT_EQ(refusals[4], "Error SDF/1001  Open error: document text3.txt not found; the highest-numbered document is TEXT2.TXT");
  EXPECT_EQ(calls.back(), "CHISQ");
}

TEST_F(RunSequenceTest, CancelAtTheBannerLeavesTheEmptyWordListAndStatusZero) {
  writeFile("wftemp9.dbf", "old");
  writeFile("wftemp9.txt", "kept");
  phases.setUpWordList = [] { writeFile("words.dbf", "empty list"); };
  console.keys().typeLater(keysOf({keys::kAltC}));
  try {
    runSequence(phases, {});
    FAIL() << "the cancel key must end the run";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 0);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(fileExists("words.dbf"));
  EXPECT_FALSE(fileExists("wftemp9.dbf"));
  EXPECT_TRUE(fileExists("wftemp9.txt"));
  EXPECT_EQ(errors, "\r\nCancelled at: COWORD(5)\r\n");
}

TEST_F(RunSequenceTest, KeysTypedDuringAPhaseAreSeenBetweenSteps) {
  phases.convertDocuments = [this](const RunValues&) {
    console.keys().typeNow(keysOf({keys::kBreak}));
  };
  console.keys().typeLater(keysOf("x\r3\r"));
  EXPECT_THROW(runSequence(phases, {}), RunStopped);
  EXPECT_EQ(calls, (std::vector<std::string>{"set-up"}));
  EXPECT_EQ(errors, "\r\nCancelled at: COWORD(10)\r\n");
}

TEST_F(RunSequenceTest, TemporaryTablesAreGoneWhenTheStagesStart) {
  phases.countOccurrences = [](const RunValues&) {
    writeFile("wftemp1.dbf", "structure");
    writeFile("temp.dbf", "structure");
    writeFile("temperatures.csv", "the user's");
  };
  phases.cosineStage = [this] {
    EXPECT_FALSE(fileExists("wftemp1.dbf"));
    EXPECT_FALSE(fileExists("temp.dbf"));
    EXPECT_TRUE(fileExists("temperatures.csv"));
    calls.push_back("COSINE");
  };
  console.keys().typeLater(keysOf("x\r3\r"));
  runSequence(phases, {});
  EXPECT_EQ(calls.back(), "CHISQ");
}

TEST_F(RunSequenceTest, ScriptedAnswersSkipTheDialogue) {
  runSequence(phases, {ScriptedAnswers{"dir/my words.lst", Number::integer(4)}, nullptr});
  EXPECT_EQ(seen.wordFileName, "dir/my words.lst");
  EXPECT_EQ(lastDocument(seen.documentCount), 4);
  EXPECT_TRUE(console.screensAtWaits().empty());
  EXPECT_EQ(calls.size(), 8u);
}

TEST_F(RunSequenceTest, UnwiredPhasesAreStepsThatDoNothing) {
  console.keys().typeLater(keysOf("x\r3\r"));
  EXPECT_NO_THROW(runSequence(Phases{}, {}));
}

}  // namespace
}  // namespace coword
