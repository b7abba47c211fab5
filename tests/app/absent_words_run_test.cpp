// A word that occurs in no document stops the analysis: the run ends as a
// failure naming every such word as the user spelt it, and removes the network
// files an earlier run left of that analysis, so that no picture of an older
// word list stands beside the new tables. With --drop-absent the words are
// left out instead and the run goes to the end, as if the word file had not
// held them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::runWithPipes;

const std::vector<std::string> kRun = {"--words", "words.txt", "--documents", "8", "--ratio", "yes"};
const char* const kNetworkFiles[] = {"coocc.dat",      "cosine.dat", "coocc.graphml", "cosine.graphml",
                                     "cosine.svg",     "map.html",   "themes.csv",    "themes.svg"};

// The regular files of a folder with their bytes.
std::map<std::string, std::string> regularFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename()] = testing::fileBytes(entry.path().string());
  }
  return files;
}

// The sample word list with two words no document holds, one of them first.
std::string wordsWithAbsentOnes() {
  return "Zygote Theory\n" + testing::fileBytes("words.txt") + "pluto's moons\n";
}

class AbsentWordsRun : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }
};

TEST_F(AbsentWordsRun, EndsAsAFailureNamingTheWordsAndRemovesTheEarlierNetworkFiles) {
  ASSERT_EQ(runWithPipes(kRun, "").status, 0);
  for (const char* name : kNetworkFiles) ASSERT_TRUE(fs::exists(name)) << name;
  testing::writeFileBytes("words.txt", wordsWithAbsentOnes());

  const Finished finished = runWithPipes(kRun, "");
  EXPECT_EQ(finished.status, 1) << finished.err;
  EXPECT_EQ(finished.out, "");  // no figures of an analysis that did not happen
  EXPECT_NE(finished.err.find("coword: words in no document: Zygote Theory, pluto's moons"),
            std::string::npos)
      << finished.err;
  for (const char* name : kNetworkFiles) {
    EXPECT_FALSE(fs::exists(name)) << name << " of the earlier run is still there";
    EXPECT_NE(finished.err.find(name), std::string::npos) << name << " is not named as removed";
  }
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

TEST_F(AbsentWordsRun, TheDialogueKeepsItsScreenAndEndsAsAFailure) {
  testing::writeFileBytes("words.txt", wordsWithAbsentOnes());
  // Banner key, the default word file, 8 documents, a key for the screen of
  // the zero column; the failure box then quits at the end of the input.
  const Finished finished = runWithPipes({}, "x\r\r8\rx\r");
  EXPECT_EQ(finished.status, 1) << finished.err;
  EXPECT_NE(finished.out.find("The sumtotal of one of the variables"), std::string::npos);
  EXPECT_NE(finished.out.find("Words in no document: Zygote Theory"), std::string::npos)
      << finished.out;
}

TEST_F(AbsentWordsRun, DropAbsentLeavesThemOutAsIfTheWordFileHadNotHeldThem) {
  const fs::path here = fs::current_path();
  // The same corpus with the word file as the user would have had to edit it.
  const fs::path edited = directory() / "edited";
  fs::create_directory(edited);
  for (const auto& entry : fs::directory_iterator(here)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), edited / entry.path().filename());
  }
  testing::writeFileBytes("words.txt", wordsWithAbsentOnes());

  std::vector<std::string> dropping = kRun;
  dropping.push_back("--drop-absent");
  const Finished dropped = runWithPipes(dropping, "");
  EXPECT_EQ(dropped.status, 0) << dropped.err;
  EXPECT_NE(dropped.err.find("coword: warning: left out, as they occur in no document: "
                             "Zygote Theory, pluto's moons\n"),
            std::string::npos)
      << dropped.err;

  fs::current_path(edited);
  const Finished plain = runWithPipes(kRun, "");
  fs::current_path(here);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(dropped.out, plain.out);
  std::map<std::string, std::string> left = regularFiles(here);
  std::map<std::string, std::string> expected = regularFiles(edited);
  left.erase("words.txt");
  expected.erase("words.txt");
  EXPECT_EQ(left.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    EXPECT_TRUE(left.contains(name) && left.at(name) == bytes) << name << " differs";
  }
}

TEST_F(AbsentWordsRun, DropAbsentBelongsToAScriptedRun) {
  const Finished finished = runWithPipes({"--drop-absent"}, "");
  EXPECT_EQ(finished.status, 2);
  EXPECT_EQ(finished.err,
            "coword: --drop-absent needs --words and --documents\nTry 'coword --help'.\n");
}

}  // namespace
}  // namespace coword
