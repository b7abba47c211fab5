// The real program in a folder where links stand under the names of its
// outputs: every file the run writes replaces the name, so a symbolic link or
// a file with other hard links is removed and a new file made; what the link
// led to is never written. A regular file the run may not write stays a
// Create error.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "program_launch.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

bool isInput(const std::string& name) { return name == "words.txt" || name.starts_with("TEXT"); }

// The figures and files of a run on the sample corpus in a folder of its own.
struct CleanRun {
  std::string figures;
  std::map<std::string, std::string> files;
};

CleanRun cleanRunIn(const fs::path& folder) {
  const Ended ended = sampleRunIn(folder);
  EXPECT_EQ(ended.status, 0) << ended.err;
  return {ended.out, testing::folderFiles(folder)};
}

TEST(ReplacedNamesRun, LinksUnderEveryOutputNameAreReplacedAndWhatTheyLeadToIsLeftAlone) {
  testing::ScratchDirectory scratch;
  const CleanRun clean = cleanRunIn(scratch.path() / "clean");
  const fs::path folder = scratch.path() / "linked";
  const fs::path victims = scratch.path() / "victims";
  fs::create_directories(victims);
  testing::copySampleCorpus(folder);
  const std::string text1 = testing::fileBytes((folder / "TEXT1.TXT").string());
  // Every file a run leaves, and some it makes on the way, as links.
  std::set<std::string> outputs = {"wftemp1.dbf", "words2.dbf", "temp.dbf"};
  for (const auto& [name, bytes] : clean.files) {
    if (!isInput(name)) outputs.insert(name);
  }
  for (const std::string& name : outputs) {
    const fs::path victim = victims / name;
    testing::writeFileBytes(victim.string(), "victim " + name + "\n");
    if (name == "t1.txt") {
      fs::create_symlink("TEXT1.TXT", folder / name);  // a document of the run itself
    } else if (name == "chisq.dbf" || name == "matrix.txt") {
      fs::create_hard_link(victim, folder / name);
    } else {
      fs::create_symlink(victim, folder / name);
    }
  }
  ASSERT_GE(outputs.size(), 34u);

  fs::current_path(folder);
  const Ended ended = launch(Launch::scripted(scriptedRun()));
  ASSERT_FALSE(ended.hung);
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, clean.figures);
  EXPECT_EQ(testing::fileBytes("TEXT1.TXT"), text1);
  for (const std::string& name : outputs) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::fileBytes((victims / name).string()), "victim " + name + "\n");
    if (!clean.files.contains(name)) continue;  // made on the way and deleted
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(fs::hard_link_count(name), 1u);
    EXPECT_EQ(testing::fileBytes(name), clean.files.at(name));
  }
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

// A table the run must replace but may not write: the run stops on it (the
// scripted answer to a Create error) and leaves it as it was, neither removed
// nor cut.
TEST(ReplacedNamesRun, ReadOnlyOutputFileStaysACreateErrorAndIsKept) {
  testing::ScratchDirectory scratch;
  const fs::path folder = scratch.path() / "read-only-output";
  testing::copySampleCorpus(folder);
  testing_support::openToEveryone(folder, scratch.path());
  const fs::path table = folder / "chisq.dbf";
  testing::writeFileBytes(table.string(), "kept");
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::current_path(folder);
  const Ended ended = launch(Launch::scripted(scriptedRun()).asNobody());
  ASSERT_NE(ended.status, 125) << "could not switch to an unprivileged user";
  EXPECT_EQ(ended.status, 1) << ended.err;
  EXPECT_NE(ended.err.find("chisq.dbf"), std::string::npos) << ended.err;
  EXPECT_EQ(testing::fileBytes(table.string()), "kept");
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{std::string("./chisq.dbf: 4 bytes, shorter than a header")});
}

}  // namespace
}  // namespace coword
