// The real file system's open as the store uses it, on the things a hostile
// folder holds: inputs must be regular files and never block; outputs replace
// whatever link stands under their name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/disk.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

// Runs each test against the real PosixDisk, with every relative name resolved in the scratch
// directory from the base fixture.
class PosixDiskTest : public testing::ScratchDirectoryTest {
 protected:
  // Returns only the error code, and checks along the way that open signals failure both ways
  // together: a null file exactly when the error is nonzero. Any file that opens is closed again
  // when the pointer leaves scope.
  int openError(const std::string& path, OpenMode mode) {
    int error = 0;
    const std::unique_ptr<File> file = disk_.open(path, mode, error);
    EXPECT_EQ(file == nullptr, error != 0);
    return error;
  }

  PosixDisk disk_;
};

// A read open of the fifo must be refused, not left waiting for a writer. Links are followed, so
// the target's kind decides: the links to the fifo and /dev/zero are refused, and the link to the
// plain file opens. A directory and a missing name keep the system's errno, while other
// non-regular files get the program's own code, which systemReason turns into text too.
TEST_F(PosixDiskTest, InputsMustBeRegularFilesAndNeverWait) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("fifo", "link-to-fifo");
  fs::create_symlink("/dev/zero", "zero");
  fs::create_directory("folder");
  writeFile("plain", "abc");
  fs::create_symlink("plain", "link-to-plain");
  EXPECT_EQ(openError("fifo", OpenMode::Read), kNotRegularFile);
  EXPECT_EQ(openError("link-to-fifo", OpenMode::Read), kNotRegularFile);
  EXPECT_EQ(openError("zero", OpenMode::Read), kNotRegularFile);
  EXPECT_EQ(openError("folder", OpenMode::Read), EISDIR);
  EXPECT_EQ(openError("missing", OpenMode::Read), ENOENT);
  EXPECT_EQ(openError("plain", OpenMode::Read), 0);
  EXPECT_EQ(openError("link-to-plain", OpenMode::Read), 0);
  EXPECT_EQ(systemReason(kNotRegularFile), "Not a regular file");
  EXPECT_EQ(systemReason(EISDIR), "Is a directory");
  EXPECT_EQ(systemReason(ENOENT), "No such file or directory");
}

TEST_F(PosixDiskTest, AListingHoldsOnlyTheNamesItsFilterTakes) {
  for (const char* name : {"temp.dbf", "temp1.dbf", "words.dbf", "TEMP.DBF"}) writeFile(name, "");
  std::vector<std::string> names =
      disk_.listDirectory(".", [](std::string_view name) { return name.rfind("temp", 0) == 0; });
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"temp.dbf", "temp1.dbf"}));
  // A filter taking everything yields exactly the four files, so "." and ".." are not in the
  // listing.
  EXPECT_EQ(disk_.listDirectory(".", [](std::string_view) { return true; }).size(), 4u);
}

// Both create modes succeed even over existing names, CreateExclusive included, because the link
// or pipe under the name is replaced, not written through. Afterwards the name is a new regular
// file with one link and the new bytes. target keeps its content, and the dangling link's
// destination is never created.
TEST_F(PosixDiskTest, CreatingReplacesLinksAndLeavesWhatTheyLeadTo) {
  writeFile("target", "kept");
  for (const OpenMode mode : {OpenMode::CreateWrite, OpenMode::CreateExclusive}) {
    fs::create_symlink("target", "symbolic");
    fs::create_hard_link("target", "hard");
    fs::create_symlink("nowhere", "dangling");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (const char* name : {"symbolic", "hard", "dangling", "pipe"}) {
      SCOPED_TRACE(name);
      int error = 0;
      std::unique_ptr<File> file = disk_.open(name, mode, error);
      ASSERT_NE(file, nullptr) << error;
      EXPECT_EQ(file->writeAt(0, "new", 3), 3);
      file.reset();
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
      EXPECT_EQ(fs::hard_link_count(name), 1u);
      EXPECT_EQ(readFile(name), "new");
      // Removing each name lets the next mode build the same links again.
      fs::remove(name);
    }
    EXPECT_EQ(readFile("target"), "kept");
    EXPECT_FALSE(fs::exists("nowhere"));
  }
  fs::create_directory("folder");
  // A directory is not replaced. Creating over it fails with EISDIR and leaves it standing.
  EXPECT_EQ(openError("folder", OpenMode::CreateWrite), EISDIR);
  EXPECT_TRUE(fs::is_directory("folder"));
}

}  // namespace
}  // namespace coword
