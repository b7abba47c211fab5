/*
 * Files are staged before replacing a corpus folder. A StagedCorpus is opened on an existing
 * folder or a folder yet to be made, each name is added and written at stagedPath, and commit
 * moves them into place or returns an errno naming the failed file. A StagedCorpus dropped without
 * commit leaves the folder as it was. corpusNameTaken reports a file whose name an existing corpus
 * would use.
 */
#include "prepare/staged_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>

#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/test_disk.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectoryTest;

// Only direct entries are listed, so a staging folder left behind would show up as an extra name.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Each file staged with "new <name>" in it.
void stageNewFiles(StagedCorpus& staged, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // Each name is added before its staged file is written, so commit moves it.
    staged.add(name);
    testing::writeFileBytes(staged.stagedPath(name), std::string("new ") + name);
  }
}

class StagedCorpusTest : public ScratchDirectoryTest {};

TEST_F(StagedCorpusTest, AFolderHoldingACorpusNamesTheFileInTheWay) {
  // An empty folder holds nothing in the way.
  EXPECT_EQ(corpusNameTaken("."), std::nullopt);
  testing::writeFileBytes("text2.txt", "a\r\n");  // not the first: no corpus
  testing::writeFileBytes("notes.csv", "");
  EXPECT_EQ(corpusNameTaken("."), std::nullopt);
  testing::writeFileBytes("TEXT1.TXT", "a\r\n");
  // The upper-case name is reported as found, so matching ignores case.
  EXPECT_EQ(corpusNameTaken("."), "TEXT1.TXT");
  fs::remove("TEXT1.TXT");
  fs::create_directory("sub");
  testing::writeFileBytes("sub/terms.csv", "");
  EXPECT_EQ(corpusNameTaken("sub"), "terms.csv");
}

TEST_F(StagedCorpusTest, CommitReplacesEveryDocumentOfTheOldCorpusAndLeavesNoStaging) {
  for (const char* old : {"text1.txt", "TEXT2.TXT", "Text3.txt", "text10.txt"}) {
    testing::writeFileBytes(old, "old\r\n");
  }
  testing::writeFileBytes("text.txt", "not a document\r\n");
  StagedCorpus staged;
  ASSERT_EQ(staged.open("."), 0);
  for (const char* name : {"text1.txt", "text2.txt", "words.txt"}) {
    staged.add(name);
    testing::writeFileBytes(staged.stagedPath(name), std::string("new ") + name);
  }
  std::string failed;
  ASSERT_EQ(staged.commit(failed), 0);
  EXPECT_EQ(namesIn("."), (std::set<std::string>{"text.txt", "text1.txt", "text2.txt", "words.txt"}));
  EXPECT_EQ(testing::fileBytes("text2.txt"), "new text2.txt");
}

// Leaving the block destroys the uncommitted staging: the old text1.txt keeps its bytes, and even
// the unadded stray.tmp is gone.
TEST_F(StagedCorpusTest, WhatIsNotCommittedLeavesNothingBehind) {
  testing::writeFileBytes("text1.txt", "kept\r\n");
  {
    StagedCorpus staged;
    ASSERT_EQ(staged.open("."), 0);
    staged.add("text1.txt");
    testing::writeFileBytes(staged.stagedPath("text1.txt"), "new");
    testing::writeFileBytes(staged.stagedPath("stray.tmp"), "not added");
  }
  EXPECT_EQ(namesIn("."), std::set<std::string>{"text1.txt"});
  EXPECT_EQ(testing::fileBytes("text1.txt"), "kept\r\n");
}

// A new folder is staged beside its place and appears whole, or not at all.
TEST_F(StagedCorpusTest, ANewFolderAppearsWholeOnCommitAndNotAtAllOtherwise) {
  // The trailing slash is accepted, and this first corpus is dropped uncommitted, so parent stays
  // empty.
  fs::create_directory("parent");
  {
    StagedCorpus staged;
    ASSERT_EQ(staged.openForNewFolder("parent/corpus/"), 0);
    stageNewFiles(staged, {"text1.txt"});
  }
  EXPECT_EQ(namesIn("parent"), std::set<std::string>{});

  StagedCorpus staged;
  ASSERT_EQ(staged.openForNewFolder("parent/corpus"), 0);
  // The folder does not exist until commit, which makes it appear with all its files.
  EXPECT_FALSE(fs::exists("parent/corpus"));
  stageNewFiles(staged, {"text1.txt", "words.txt"});
  std::string failed;
  ASSERT_EQ(staged.commit(failed), 0);
  EXPECT_EQ(namesIn("parent"), std::set<std::string>{"corpus"});
  EXPECT_EQ(namesIn("parent/corpus"), (std::set<std::string>{"text1.txt", "words.txt"}));
  EXPECT_EQ(testing::fileBytes("parent/corpus/words.txt"), "new words.txt");
}

// Someone else made the folder while the corpus was staged: the files join
// what it holds instead of replacing it.
TEST_F(StagedCorpusTest, ANewFolderMadeMeanwhileReceivesTheFilesOneByOne) {
  // The folder is made between open and commit, and commit then adds text1.txt beside notes.txt.
  StagedCorpus staged;
  ASSERT_EQ(staged.openForNewFolder("corpus"), 0);
  stageNewFiles(staged, {"text1.txt"});
  fs::create_directory("corpus");
  testing::writeFileBytes("corpus/notes.txt", "theirs");
  std::string failed;
  ASSERT_EQ(staged.commit(failed), 0);
  EXPECT_EQ(namesIn("."), std::set<std::string>{"corpus"});
  EXPECT_EQ(namesIn("corpus"), (std::set<std::string>{"notes.txt", "text1.txt"}));
  EXPECT_EQ(testing::fileBytes("corpus/text1.txt"), "new text1.txt");
}

// Writable opens fail with EROFS during commit, which returns that errno and sets failed to the
// staged name it could not move.
TEST_F(StagedCorpusTest, AFailedMoveNamesItsFile) {
  StagedCorpus staged;
  ASSERT_EQ(staged.open("."), 0);
  staged.add("words.txt");
  testing::writeFileBytes(staged.stagedPath("words.txt"), "w\r\n");
  testing::TestDisk faulty;
  faulty.failWritableOpens(EROFS);
  std::string failed;
  EXPECT_EQ(staged.commit(failed), EROFS);
  EXPECT_EQ(failed, "words.txt");
}

}  // namespace
}  // namespace coword
