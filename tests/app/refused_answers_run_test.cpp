// Answers the real program refuses before it starts work: a word file that is
// one of the run's own files, and a document count whose last document is not
// there. A scripted run stops with status 2 and touches nothing; the dialogue
// says why and asks again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::runWithPipes;

const std::string kDocumentQuestion = "     How many files with texts                       ?";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// In a scratch folder holding the bundled sample corpus (TEXT1.TXT to
// TEXT8.TXT and words.txt).
class RefusedAnswers : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }

  static std::map<std::string, std::string> folder() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
      files[entry.path().string()] = entry.is_regular_file() ? readFile(entry.path().string()) : "";
    }
    return files;
  }

  // A scripted run that must stop before any work: status 2, one message on
  // standard error that contains `named`, and the folder as it was.
  void expectRefusedBeforeAnyWork(const std::vector<std::string>& arguments, const std::string& named) {
    const std::map<std::string, std::string> before = folder();
    const Finished finished = runWithPipes(arguments, "");
    EXPECT_EQ(finished.status, 2) << finished.err;
    EXPECT_EQ(finished.err.rfind("coword: ", 0), 0u) << finished.err;
    EXPECT_NE(finished.err.find(named), std::string::npos) << finished.err;
    EXPECT_EQ(occurrences(finished.err, "\n"), 1u) << finished.err;
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(folder(), before) << "the refused run changed the folder";
  }
};

TEST_F(RefusedAnswers, ScriptedCountBeyondTheLastDocumentStopsAndNamesTheHighestPresent) {
  expectRefusedBeforeAnyWork({"--words", "words.txt", "--documents", "999999999"}, "TEXT8.TXT");
  expectRefusedBeforeAnyWork({"--words", "words.txt", "--documents", "9"}, "text9.txt");
  fs::rename("TEXT8.TXT", "text12.txt");  // the last one found ignoring case
  expectRefusedBeforeAnyWork({"--words", "words.txt", "--documents", "13"}, "text12.txt");
}

TEST_F(RefusedAnswers, MissingDocumentsBeforeTheLastStayEmpty) {
  fs::remove("TEXT3.TXT");
  fs::rename("TEXT8.TXT", "text8.txt");
  const Finished finished = runWithPipes({"--words", "words.txt", "--documents", "8"}, "");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(readFile("t3.txt"), "");
  EXPECT_TRUE(testing::storedTexts("text3.dbf").empty());
  EXPECT_FALSE(testing::storedTexts("text8.dbf").empty());
  EXPECT_TRUE(fs::exists("cosine.dbf"));
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

TEST_F(RefusedAnswers, DialogueAsksForTheCountAgainUntilItIsAWholeNumberWithItsLastDocument) {
  // Banner key, default word file, then four answers the dialogue refuses,
  // each followed by Retry in the failure dialogue, then a count it takes.
  const Finished finished = runWithPipes({}, "x\r\r\rr0\rrabc\rr2.5\rr12\rr8\r");
  EXPECT_EQ(finished.status, 0) << finished.err;
  // The failure dialogue's box wraps its text; each reason begins a line.
  EXPECT_NE(finished.out.find("Open error: \"\" is not a number"), std::string::npos) << finished.out;
  EXPECT_NE(finished.out.find("Open error: \"0\" is not a number"), std::string::npos);
  EXPECT_NE(finished.out.find("Open error: \"abc\" is not a number"), std::string::npos);
  EXPECT_NE(finished.out.find("Open error: \"2.5\" is not a number"), std::string::npos);
  EXPECT_NE(finished.out.find("text12.txt not found"), std::string::npos);
  EXPECT_NE(finished.out.find("TEXT8.TXT"), std::string::npos);
  EXPECT_GE(occurrences(finished.out, kDocumentQuestion), 6u);
  EXPECT_FALSE(testing::storedTexts("text8.dbf").empty());
  EXPECT_FALSE(fs::exists("text9.dbf"));
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

TEST_F(RefusedAnswers, DialogueWhoseInputEndsOnARefusedCountQuitsInsteadOfRunning) {
  const Finished finished = runWithPipes({}, "x\r\r0\r");
  EXPECT_EQ(finished.status, 1) << finished.err;
  EXPECT_FALSE(fs::exists("matrix.dbf"));
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

TEST_F(RefusedAnswers, ScriptedWordFileThatIsOneOfTheRunsFilesStopsBeforeAnyWork) {
  const std::string words = readFile("words.txt");
  const std::string folderName = fs::current_path().filename().string();
  fs::create_directory("sub");
  // Word files under names the run writes or deletes, reached in several ways.
  const std::vector<std::string> names = {
      "t1.txt",     "T2.TXT",        "matrix.txt", "./obsexp.txt",  "labels.sps", "words.dbf",
      "temp.dbf",   "wftemp1.dbf",   "cosine.svg", "sub/../coocc.dat",
      "../" + folderName + "/text4.dbf",
      fs::current_path().string() + "/run_out.log",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    writeFile(name, words);
    expectRefusedBeforeAnyWork({"--words", name, "--documents", "8"}, name);
    fs::remove(name);
  }
  // Another name of a file the run writes: a link, and a second hard link.
  writeFile("t3.txt", words);
  fs::create_symlink("t3.txt", "linked.txt");
  expectRefusedBeforeAnyWork({"--words", "linked.txt", "--documents", "8"}, "t3.txt");
  fs::create_hard_link("t3.txt", "hard.txt");
  expectRefusedBeforeAnyWork({"--words", "hard.txt", "--documents", "8"}, "t3.txt");
}

TEST_F(RefusedAnswers, DialogueAsksForTheWordFileAgainWhenItIsOneOfTheRunsFiles) {
  writeFile("t1.txt", readFile("words.txt"));
  const Finished finished = runWithPipes({}, "x\r" "t1\r" "r" "\r" "8\r");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("Open error: t1.txt is a file the run"), std::string::npos)
      << finished.out;
  EXPECT_GE(testing::storedTexts("words.dbf").size(), 2u);
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace coword
