// The real program on the bundled sample corpus where the file system lets it
// down for real: a working directory it may not write in, and files that lead
// to /dev/full, the device on which every write fails for want of space. The
// run names the failure on standard error and ends with status 1, or does
// without the file; it never crashes or hangs, and leaves whole tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_launch.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

using testing_support::Ended;
using testing_support::Launch;

// Runs the program in `directory` (as an unprivileged user when `unprivileged`
// and this process may switch users), which it leaves as the current one.
Ended runIn(const fs::path& directory, bool unprivileged = false) {
  fs::current_path(directory);
  Launch how = Launch::scripted(testing_support::scriptedRun());
  if (unprivileged) how.asNobody();
  return testing_support::launch(how);
}

void expectEveryTableWhole(const fs::path& directory) {
  const auto census = testing::takeTableCensus(directory.string());
  if (!census) GTEST_SKIP() << "dbfread is not installed";
  for (const testing::TableCensus& table : *census) {
    EXPECT_TRUE(table.consistent()) << table.describe();
    EXPECT_EQ(testing::ourRecordCount((directory / table.name).string()),
              static_cast<std::int64_t>(table.whole))
        << table.describe();
  }
}

TEST(DiskTroubleRun, ReadOnlyWorkingDirectoryStopsAtTheFirstTableWithCreateError) {
  testing::ScratchDirectory scratch;
  const fs::path directory = scratch.path() / "read-only";
  testing::copySampleCorpus(directory);
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::group_read | fs::perms::others_exec |
                                      fs::perms::others_read);
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  const Ended ended = runIn(directory, true);
  fs::permissions(directory, fs::perms::owner_all);
  ASSERT_FALSE(ended.hung);
  ASSERT_EQ(ended.signal, 0) << ended.err;
  ASSERT_NE(ended.status, 125) << "could not switch to an unprivileged user";
  EXPECT_EQ(ended.status, 1) << ended.err;
  EXPECT_EQ(ended.err.rfind("coword: cannot create wftemp1.dbf: Permission denied\n", 0), 0u)
      << ended.err;
  expectEveryTableWhole(directory);
}

// A file of the run that leads to /dev/full: the run either deletes it before
// making it anew (and so never writes the device), or names it in the failure
// it quits on.
TEST(DiskTroubleRun, FileOnDevFullIsNamedOrReplaced) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testing::ScratchDirectory scratch;
  for (const std::string name : {"t1.txt", "text2.dbf", "matrix.dbf", "coocc.dat", "cosine.dbf",
                                 "matrix.txt", "labels.sps", "obsexp.txt", "chisq.dbf"}) {
    SCOPED_TRACE(name);
    const fs::path directory = scratch.path() / name;
    testing::copySampleCorpus(directory);
    fs::create_symlink("/dev/full", directory / name);
    const Ended ended = runIn(directory);
    ASSERT_FALSE(ended.hung);
    ASSERT_EQ(ended.signal, 0) << ended.err;
    if (ended.status != 0) {
      EXPECT_EQ(ended.status, 1) << ended.err;
      const std::string firstLine = ended.err.substr(0, ended.err.find('\n'));
      EXPECT_TRUE(firstLine == "coword: cannot write " + name + " whole: No space left on device" ||
                  firstLine == "coword: cannot create " + name + ": No space left on device")
          << ended.err;
    }
    expectEveryTableWhole(directory);
  }
}

}  // namespace
}  // namespace coword
