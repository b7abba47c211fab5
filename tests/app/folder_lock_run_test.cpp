// Two runs in one folder: the second stops at once, before it touches a file,
// naming the folder; the first, which holds the folder, finishes as if alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "program_launch.h"
#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(FolderLockRun, SecondRunStopsBeforeTouchingAFileAndTheFirstFinishesAsIfAlone) {
  testing::ScratchDirectory scratch;
  const fs::path alone = scratch.path() / "alone";
  ASSERT_EQ(sampleRunIn(alone, "no").status, 0);

  const fs::path shared = scratch.path() / "shared";
  testing::copySampleCorpus(shared);
  fs::current_path(shared);
  TerminalSession first;  // waits at its banner, holding the folder
  ASSERT_TRUE(first.waitForRow(20, "Press any key to continue...")) << first.screen().text();
  const auto before = testing::folderFiles(shared);

  const Ended second = launch(Launch::scripted(scriptedRun()));
  ASSERT_FALSE(second.hung);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "coword: another run is using the folder " + shared.string() + "\n");
  EXPECT_EQ(testing::folderFiles(shared), before);

  first.type("x");
  ASSERT_TRUE(first.waitForRow(8, "     Name of file with words (default is words.txt)  ?"))
      << first.screen().text();
  first.type("\r8\r" + std::string(20, 'n'));
  EXPECT_EQ(first.finish(), 0) << first.screen().text();
  for (const char* table : {"matrix.dbf", "words.dbf", "coocc.dbf", "cosine.dbf", "chisq.dbf"}) {
    EXPECT_EQ(testing::fileBytes((shared / table).string()), testing::fileBytes((alone / table).string()))
        << table;
  }
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace coword
