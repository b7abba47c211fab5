// The real program on word files that used to give misleading messages: an
// empty one is named as the cause before anything that needs words fails, and
// a word file typed with a folder part keeps its own extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_launch.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(WordFileRun, WordFileWithoutWordsIsNamedAsTheFirstCause) {
  testing::ScratchDirectory scratch;
  // Empty, blank lines only, and words that normalise to nothing.
  const char* const contents[] = {"", "\r\n  \r\n\r\n", "a\r\nS\r\nen\r\n"};
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    const fs::path folder = scratch.path() / std::to_string(std::string(content).size());
    testing::copySampleCorpus(folder);
    fs::current_path(folder);
    testing::writeFileBytes("words.txt", content);

    const Ended scripted = launch(Launch::scripted(scriptedRun()));
    ASSERT_FALSE(scripted.hung);
    EXPECT_EQ(scripted.status, 1);
    const std::string firstLine = scripted.err.substr(0, scripted.err.find('\n', 2));
    EXPECT_NE(firstLine.find("coword: word file holds no words: words.txt"), std::string::npos) << scripted.err;

    // In the dialogue it is the first alert; Quit ends the run there.
    const Ended dialogue = launch(Launch::dialogue("x\r\r8\rq"));
    ASSERT_FALSE(dialogue.hung);
    EXPECT_EQ(dialogue.status, 1);
    const std::size_t cause = dialogue.out.find("Word file holds no words: words.txt");
    EXPECT_NE(cause, std::string::npos) << dialogue.out;
    EXPECT_EQ(dialogue.out.find(" error: "), std::string::npos) << dialogue.out;
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

TEST(WordFileRun, TypedWordFileInAnotherFolderKeepsItsName) {
  testing::ScratchDirectory scratch;
  const fs::path clean = scratch.path() / "clean";
  ASSERT_EQ(sampleRunIn(clean, "no").status, 0);

  const fs::path run = scratch.path() / "run";
  testing::copySampleCorpus(run);
  fs::create_directories(scratch.path() / "dir");
  fs::rename(run / "words.txt", scratch.path() / "dir" / "w.txt");
  fs::current_path(run);
  const Ended ended = launch(Launch::dialogue("x\r../dir/w.txt\r8\r" + std::string(20, 'n')));
  ASSERT_FALSE(ended.hung);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.out.find("Open error"), std::string::npos) << ended.out;
  EXPECT_EQ(testing::fileBytes("matrix.dbf"), testing::fileBytes((clean / "matrix.dbf").string()));
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace coword
