/*
 * Tests runSequence, which runs the dialogue and then the phases, by handing it a Phases whose
 * callbacks record their names and the RunValues they receive, on a memory console installed
 * through scoped run services. SetUp writes three empty documents so the dialogue accepts a count
 * of up to 3. Each phase returns a fixed result so a test can check that it reaches the next
 * phase. Tests queue keys with typeLater before the run, or with typeNow during a phase. They then
 * inspect calls, the screens captured at key waits, the collected error output and the scratch
 * directory.
 */
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_file_catalogue.h"
#include "base/error_output.h"
#include "base/failure.h"
#include "base/run_services.h"
#include "base/trailing_blanks.h"
#include "support/recording_failures.h"
#include "support/scratch_directory.h"
#include "ui/memory_console.h"

namespace coword {
namespace {

// Drops the padding to screen width, so a row compares equal to its visible text.
std::string trimmed(const std::string& row) { return std::string(withoutTrailingBlanks(row)); }

// A run in a scratch directory on a memory console, with phases that note
// what they were given.
// The settings of a run that knows its files.
RunSettings withCatalogue() {
  // Used where a test expects the run's own scratch tables to be removed while other files in the
  // directory stay.
  RunSettings settings;
  settings.files = runFileCatalogue();
  return settings;
}

// With ScriptedAnswers set, the run takes the word file and the document count as given and draws
// no dialogue screens.
RunSettings scripted(const std::string& wordFile, std::int64_t documents) {
  RunSettings settings;
  settings.scripted = ScriptedAnswers{wordFile, documents};
  return settings;
}

class RunSequenceTest : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    // The dialogue takes a count only when its last document is there.
    for (const char* document : {"TEXT1.TXT", "TEXT2.TXT", "TEXT3.TXT"}) writeFile(document, "");
    // Records the phase's name and keeps the latest RunValues, so after a full run seen holds what
    // "count", the last noting phase, received.
    const auto note = [this](const char* name, const RunValues& values) {
      calls.push_back(name);
      seen = values;
    };
    phases.setUpWordList = [this] { calls.push_back("set-up"); };
    // Each phase's result reaches the phase that needs it.
    phases.convertDocuments = [note](const RunValues& values) {
      note("convert", values);
      // This 2 must arrive unchanged at makeLineTables, which stores it in emptyForLines.
      return DocumentsTakenAsEmpty{2};
    };
    phases.prepareWordList = [note](const RunValues& values, const LeftOutWords&) {
      note("words", values);
      return WordList{{"NETWORK", "v1", "networks"}};
    };
    // Keeps the convert result it is handed, and returns 3 for countOccurrences to receive.
    phases.makeLineTables = [note, this](const RunValues& values, const DocumentsTakenAsEmpty& empty) {
      note("lines", values);
      emptyForLines = empty;
      return DocumentsWithLongLines{3};
    };
    phases.createOccurrenceMatrix = [this] { calls.push_back("matrix"); };
    phases.countOccurrences = [note, this](const RunValues& values,
                                           const DocumentsWithLongLines& longLines) {
      note("count", values);
      longLinesForCounting = longLines;
      return CountedMatrix{};
    };
    // Stores the settings so tests can check the word list and themeResolution that reach the
    // stages.
    phases.cosineStage = [this](const StageSettings& settings, const OverflowedCells&) {
      calls.push_back("COSINE");
      stages = settings;
    };
    phases.chisqStage = [this](const StageSettings&, const OverflowedCells&) { calls.push_back("CHISQ"); };
  }
  // One trimmed string per screen row, so rows can be indexed by row number.
  static std::vector<std::string> rows(const Screen& screen) {
    std::vector<std::string> all;
    for (int r = 0; r < screen.rows(); ++r) all.push_back(trimmed(screen.rowText(r)));
    return all;
  }

  MemoryConsole console;
  Phases phases;
  std::vector<std::string> calls;
  RunValues seen;
  DocumentsTakenAsEmpty emptyForLines;
  DocumentsWithLongLines longLinesForCounting;
  StageSettings stages;
  std::string errors;
  // Declared after console and errors, whose addresses its lambdas hold, so it is built after them
  // and torn down before them.
  const ScopedRunServices services{[this](RunServices& s) {
    s.console = &console;
    s.errorOutput = [this](std::string_view bytes) { errors += bytes; };
  }};
};

TEST_F(RunSequenceTest, DialogueScreensAnswersAndPhasesInOrder) {
  // "x" answers the banner's key wait, "corpus.lst" is the word file (it becomes corpus.txt), and
  // " 2 " is accepted as 2 despite its blanks.
  console.keys().typeLater(keysOf("xcorpus.lst\r 2 \r"));
  runSequence(phases, {});

  EXPECT_EQ(calls, (std::vector<std::string>{"set-up", "convert", "words", "lines", "matrix",
                                             "count", "COSINE", "CHISQ"}));
  EXPECT_EQ(seen.wordFileName, "corpus.txt");
  EXPECT_EQ(seen.documentCount, 2);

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
  // The prompt row above puts "?" at column 53, a blank at 54 and the answer at 55; the count
  // question's cursor lines up with it.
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
  // The first Enter answers the banner and the second leaves the word file at its default. The
  // count then gets "", "0", " 2.7 ", "abc" and "3" (TEXT3 removed), five refusals each answered
  // with Retry, before "2" is accepted.
  console.keys().typeLater(keysOf("\r\r\r0\r 2.7 \rabc\r3\r2\r"));
  runSequence(phases, {});
  const std::vector<std::string> refusals = retrying.messages();
  EXPECT_EQ(seen.wordFileName, "words.txt");
  EXPECT_EQ(seen.documentCount, 2);
  ASSERT_EQ(refusals.size(), 5u);
  EXPECT_EQ(refusals[0], "Error SDF/1001  Open error: \"\" is not a number of documents (a whole number of at least 1)");
  EXPECT_NE(refusals[2].find("\" 2.7 \""), std::string::npos);
  EXPECT_EQ(refusals[4], "Error SDF/1001  Open error: document text3.txt not found; the highest-numbered document is TEXT2.TXT");
  EXPECT_EQ(calls.back(), "CHISQ");
}

TEST_F(RunSequenceTest, CancelAtTheBannerLeavesTheEmptyWordListAndStatusZero) {
  writeFile("wftemp1.dbf", "left by an earlier run");
  writeFile("wftemp9.dbf", "the user's");
  // Replaced so that set-up leaves words.dbf without recording a call, which shows it ran before
  // the banner even though calls stays empty.
  phases.setUpWordList = [] { writeFile("words.dbf", "empty list"); };
  // Alt-C at the banner stops the run with status 0 and reports the COWORD(5) location on error
  // output.
  console.keys().typeLater(keysOf({keys::kAltC}));
  try {
    runSequence(phases, withCatalogue());
    FAIL() << "the cancel key must end the run";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 0);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(fileExists("words.dbf"));
  EXPECT_FALSE(fileExists("wftemp1.dbf"));
  EXPECT_TRUE(fileExists("wftemp9.dbf"));  // not a file of the run: no pattern deletes it
  EXPECT_EQ(errors, "\r\nCancelled at: COWORD(5)\r\n");
}

TEST_F(RunSequenceTest, KeysTypedDuringAPhaseAreSeenBetweenSteps) {
  phases.convertDocuments = [this](const RunValues&) {
    // A Break typed while a phase runs is seen before the next step, so nothing after set-up is
    // recorded, and the location differs from the banner's.
    console.keys().typeNow(keysOf({keys::kBreak}));
    return DocumentsTakenAsEmpty{};
  };
  console.keys().typeLater(keysOf("x\r3\r"));
  EXPECT_THROW(runSequence(phases, {}), RunStopped);
  EXPECT_EQ(calls, (std::vector<std::string>{"set-up"}));
  EXPECT_EQ(errors, "\r\nCancelled at: COWORD(10)\r\n");
}

TEST_F(RunSequenceTest, TemporaryTablesAreGoneWhenTheStagesStartAndTheUsersFilesStay) {
  // Writes the two scratch tables next to look-alike names; the cosine stage checks that only
  // those exact two are deleted.
  phases.countOccurrences = [](const RunValues&, const DocumentsWithLongLines&) {
    writeFile("wftemp1.dbf", "structure");
    writeFile("temp.dbf", "structure");
    for (const char* name : {"temperature.dbf", "wftemplate.dbf", "temp2.dbf", "temperatures.csv"})
      writeFile(name, "the user's");
    return CountedMatrix{};
  };
  phases.cosineStage = [this](const StageSettings& settings, const OverflowedCells&) {
    EXPECT_FALSE(fileExists("wftemp1.dbf"));
    EXPECT_FALSE(fileExists("temp.dbf"));
    for (const char* name : {"temperature.dbf", "wftemplate.dbf", "temp2.dbf", "temperatures.csv"})
      EXPECT_EQ(readFile(name), "the user's") << name;
    // Lists the tables in the order countOccurrences made them.
    EXPECT_EQ(settings.scratchTables, (std::vector<std::string>{"wftemp1.dbf", "temp.dbf"}));
    calls.push_back("COSINE");
  };
  console.keys().typeLater(keysOf("x\r3\r"));
  runSequence(phases, withCatalogue());
  EXPECT_EQ(calls.back(), "CHISQ");
}

TEST_F(RunSequenceTest, ScriptedAnswersSkipTheDialogue) {
  runSequence(phases, scripted("dir/my words.lst", 4));
  EXPECT_EQ(seen.wordFileName, "dir/my words.lst");
  EXPECT_EQ(seen.documentCount, 4);
  EXPECT_TRUE(console.screensAtWaits().empty());
  // All eight recording phases ran, from set-up through CHISQ.
  EXPECT_EQ(calls.size(), 8u);
}

TEST_F(RunSequenceTest, PhasesHandTheirResultsForwardAndTheStagesGetTheSettings) {
  RunSettings settings = scripted("words.txt", 3);
  settings.themeResolution = 0.5;
  runSequence(phases, settings);
  EXPECT_EQ(emptyForLines, DocumentsTakenAsEmpty{2});
  EXPECT_EQ(longLinesForCounting, DocumentsWithLongLines{3});
  EXPECT_EQ(stages.words, (WordList{{"NETWORK", "v1", "networks"}}));
  EXPECT_EQ(stages.themeResolution, 0.5);
}

TEST_F(RunSequenceTest, UnwiredPhasesAreStepsThatDoNothing) {
  console.keys().typeLater(keysOf("x\r3\r"));
  // A default Phases has no callbacks set, yet the run still completes without throwing.
  EXPECT_NO_THROW(runSequence(Phases{}, {}));
}

}  // namespace
}  // namespace coword
