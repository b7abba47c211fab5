/*
 * Tests setting up and preparing the word list. setUpWordList leaves an empty words.dbf open with
 * fields WORD and VARNAME, plus a structure table wftemp1.dbf. prepareWordList then reads a word
 * file into words.dbf: it normalises and upper-cases each line, keeps the first of each repeated
 * word, numbers the words and leaves an index word.ntx. Problems are raised as failures, which
 * testing::RecordingFailures records and answers with Default or Retry. The tests always close the
 * work areas before reading a table back from its file.
 */
#include "corpus/word_list.h"

#include <gtest/gtest.h>

#include "corpus_directory.h"
#include "base/console.h"
#include "base/run_services.h"
#include "support/recording_failures.h"
#include "table/work_areas.h"
#include "table_bytes.h"

namespace coword {
namespace {

using testing::padded;
using testing::rightAligned;
using testing::tableBytes;
using Words = std::vector<std::string>;

// The tests use the inherited CorpusDirectory helpers writeFile, readFile, fileExists and column
// to write word files and read the tables back.
class WordList : public testing::CorpusDirectory {
 protected:
  // Runs the set-up and the preparation on a word file of these bytes.
  Words prepared(const std::string& wordFile) {
    writeFile("words.txt", wordFile);
    setUpWordList();
    prepareWordList("words.txt");
    // words.dbf is still open after preparation, so the areas are closed before its WORD column is
    // read back from the file.
    workAreas().closeAllAreas();
    return column("words.dbf", "WORD");
  }
};

TEST_F(WordList, SetUpLeavesTheStructureTableAndAnEmptyWordList) {
  setUpWordList();
  // Set-up alone leaves the word table open in the current area.
  EXPECT_EQ(workAreas().table()->path(), "words.dbf");
  workAreas().closeAllAreas();

  const std::string words = readFile("words.dbf");
  EXPECT_EQ(words, tableBytes({{"WORD", 'C', 40}, {"VARNAME", 'C', 10}}, {}, words));
  EXPECT_EQ(words.size(), 99u);

  // The structure table has one record per field of the word table, compared as raw text. The
  // second record's name is in lower case and its decimals are blank, unlike the first.
  const std::string structure = readFile("wftemp1.dbf");
  EXPECT_EQ(structure, tableBytes({{"FIELD_NAME", 'C', 10},
                                   {"FIELD_TYPE", 'C', 1},
                                   {"FIELD_LEN", 'N', 3},
                                   {"FIELD_DEC", 'N', 3}},
                                  {" WORD      C 40  0", " varname   C 10   "}, structure));
}

TEST_F(WordList, NormalisesDropsShortWordsAndKeepsTheFirstOfEveryRepetition) {
  const struct {
    std::string file;
    Words expected;
  } cases[] = {
      {"Networks\r\nscience\r\nnetwork\r\nNETWORKS\r\n", {"NETWORK", "SCIENCE"}},
      {"a\r\nis\r\nus\r\ns\r\nen\r\nens\r\n", {}},
      {"", {}},
      {"\r\n   \r\n\t\r\n", {}},
      {"open source\r\nopen  source\r\nOpen Source\r\n", {"OP SOURCE", "OP  SOURCE"}},
      {"beta\r\nALPHA\r\nBeta\r\nalpha\r\nbeta", {"BETA", "ALPHA"}},  // no final line end
      // characters 41 on are cut before normalisation
      {std::string(38, 'x') + "abcdefgh\r\ny\r\nzz", {std::string(38, 'X') + "AB", "ZZ"}},
      {std::string("n\0u\x1A\xE9ll\r\n", 9) + "\x1A", {"NULL"}},
      {"  lead\r\n\tLead\r\n", {"LEAD"}},  // an indented line is the word it indents
  };
  // For example, in the first case Networks, NETWORKS and network all become NETWORK, so only the
  // first is kept, ahead of SCIENCE in first-seen order. In the fifth case the doubled space keeps
  // "open  source" apart from "open source".
  for (const auto& c : cases) {
    // A file that gives no word is named; Default goes on with the empty list.
    testing::RecordingFailures failures({Decision::Default});
    EXPECT_EQ(prepared(c.file), c.expected) << c.file;
    // The count also shows that a file which gives words raises nothing, and that under Default
    // the no-words failure is raised only once.
    ASSERT_EQ(failures.raised().size(), c.expected.empty() ? 1u : 0u) << c.file;
    if (c.expected.empty()) {
      EXPECT_EQ(failureMessage(failures.raised()[0]), "Error SDF/1002  Word file holds no words: words.txt");
    }
  }
}

TEST_F(WordList, RetryAfterAWordIsAddedReadsTheWordFileAgain) {
  writeFile("words.txt", "a\r\n");
  testing::RecordingFailures failures([&](const Failure& failure) {
    // The first failure comes with tries 0 and retries the unchanged file. The second, with tries
    // 1, writes a word first, so the third read succeeds and exactly two failures are recorded.
    if (failure.tries == 1) writeFile("words.txt", "a\r\nnetwork\r\n");
    return FailureAnswer{Decision::Retry, {}};
  });
  setUpWordList();
  prepareWordList("words.txt");
  workAreas().closeAllAreas();
  ASSERT_EQ(failures.raised().size(), 2u);
  for (int asked = 0; asked < 2; ++asked) {
    EXPECT_EQ(failures.raised()[asked].genericCode, kNoWords);
    EXPECT_EQ(failures.raised()[asked].tries, asked);
  }
  // The table holds only what the last read of the file gave.
  EXPECT_EQ(column("words.dbf", "WORD"), (Words{"NETWORK"}));
}

TEST_F(WordList, NumbersTheWordsAndLeavesTheIndex) {
  prepared("gamma\r\nbeta\r\ngamma\r\nalpha\r\n");
  // Numbers follow the kept words in order; the repeated gamma takes none, so ALPHA gets v3.
  EXPECT_EQ(column("words.dbf", "VARNAME"), (Words{"v1", "v2", "v3"}));
  EXPECT_TRUE(fileExists("word.ntx"));
  const std::string words = readFile("words.dbf");
  EXPECT_EQ(words, tableBytes({{"WORD", 'C', 40}, {"VARNAME", 'C', 10}},
                              {testing::liveRecord({padded("GAMMA", 40), padded("v1", 10)}),
                               testing::liveRecord({padded("BETA", 40), padded("v2", 10)}),
                               testing::liveRecord({padded("ALPHA", 40), padded("v3", 10)})},
                              words));
}

TEST_F(WordList, WordFileWithLineFeedsGivesTheSameTableAsWithCarriageReturns) {
  prepared("alpha\r\nbeta\r\n\r\ngamma delta\r\n");
  const std::string withCrLf = readFile("words.dbf");
  // Blank lines give no word, and an inner space keeps "gamma delta" as one word, whatever the
  // line end.
  prepared("alpha\nbeta\n\ngamma delta\n");
  EXPECT_EQ(readFile("words.dbf"), withCrLf);
  EXPECT_EQ(column("words.dbf", "WORD"), (Words{"ALPHA", "BETA", "GAMMA DELTA"}));
  // Nor does a word file with CR line ends (classic Mac text).
  prepared("alpha\rbeta\r\rgamma delta\r");
  EXPECT_EQ(readFile("words.dbf"), withCrLf);
}

TEST_F(WordList, FindsTheWordFileWhateverTheCaseOfItsName) {
  // The file is written as WORDS.TXT but asked for as words.txt.
  writeFile("WORDS.TXT", "upper\r\n");
  setUpWordList();
  prepareWordList("words.txt");
  workAreas().closeAllAreas();
  EXPECT_EQ(column("words.dbf", "WORD"), Words{"UPPER"});
}

TEST_F(WordList, MissingWordFileAsksAndDefaultLeavesTheListEmpty) {
  testing::RecordingFailures failures({Decision::Default});
  setUpWordList();
  prepareWordList("nothere.txt");
  ASSERT_EQ(failures.raised().size(), 1u);
  const Failure& raised = failures.raised()[0];
  EXPECT_EQ(failureMessage(raised), "Error SDF/1001  Open error: nothere.txt");
  EXPECT_EQ(failureNote(raised), "(DOS Error 2)");
  // The failure offers both answers, and Default leaves the still-open word table with no records.
  EXPECT_TRUE(raised.canRetry);
  EXPECT_TRUE(raised.canDefault);
  EXPECT_EQ(workAreas().recordCount(), 0);
}

TEST_F(WordList, MissingWordFileCanBeRetriedOnceItIsThere) {
  testing::RecordingFailures failures([&](const Failure& failure) {
    // The file appears only when the failure with tries 1 is answered, so two failures are raised
    // before the read succeeds.
    if (failure.tries == 1) writeFile("late.txt", "arrived\r\n");
    return FailureAnswer{Decision::Retry, Number()};
  });
  setUpWordList();
  prepareWordList("late.txt");
  workAreas().closeAllAreas();
  ASSERT_EQ(failures.raised().size(), 2u);
  EXPECT_EQ(failures.raised()[0].tries, 0);
  EXPECT_EQ(failures.raised()[1].tries, 1);
  EXPECT_EQ(column("words.dbf", "WORD"), Words{"ARRIVED"});
}

// Builds count lines, each made by testing::numbered with prefix w and index i. The tests expect
// each line to become a distinct word.
std::string distinctWords(int count) {
  std::string file;
  for (int i = 0; i < count; ++i) file += testing::numbered("w", i, "\r\n");
  return file;
}

// Records each screen call as a line, with markers for clearing and for key waits. waitKey returns
// no key, so nothing is typed.
class RecordingConsole : public SilentConsole {
 public:
  void clearScreen() override { lines.push_back("<clear>"); }
  void writeLine(std::string_view text) override { lines.emplace_back(text); }
  std::optional<char> waitKey() override {
    lines.push_back("<key>");
    return std::nullopt;
  }
  std::vector<std::string> lines;
};

TEST_F(WordList, CapsAtTheFirst1023WordsWhenMoreThan1024Remain) {
  const struct {
    int words;
    std::size_t kept;
    bool capScreen;
  } cases[] = {{1023, 1023, false}, {1024, 1024, false}, {1025, 1023, true}, {2000, 1023, true}};
  for (const auto& c : cases) {
    RecordingConsole screen;
    Words words;
    {
      // The recording console is installed only inside this block, so the assertions below run
      // with the usual services.
      const ScopedRunServices onScreen([&](RunServices& services) { services.console = &screen; });
      words = prepared(distinctWords(c.words) + "w0\r\n");  // a repetition does not count
    }
    ASSERT_EQ(words.size(), c.kept) << c.words;
    EXPECT_EQ(words.back(), testing::numbered("W", static_cast<long long>(c.kept) - 1, ""));
    const Words capScreen = {"<clear>",
                             "",
                             "Only the first 1023 words will be included. ",
                             "If you want to escape, use Ctrl-Alt-C.     ",
                             "",
                             "<key>",
                             "<clear>"};
    EXPECT_EQ(screen.lines, c.capScreen ? capScreen : Words{}) << c.words;
    const Words names = column("words.dbf", "VARNAME");
    // VARNAME numbering starts at v1, so 1023 kept words end with v1023.
    EXPECT_EQ(names.back(), testing::numbered("v", static_cast<long long>(c.kept), ""));
  }
}

}  // namespace
}  // namespace coword
