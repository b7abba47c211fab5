// The real program given documents, copies and word files it cannot use: a
// device that never ends, a FIFO (directly or through a link), a directory, a
// file it may not read, a converted copy it may not replace. Each is a failure
// that names the file, at once: no hang, no disk filled, no silent zeros and
// no old copy counted. After Default in the dialogue the document counts as
// empty, exactly as a missing one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "program_launch.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

void makeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }

void makeUnreadable(const fs::path& path) {
  fs::copy_file(path.parent_path() / "TEXT1.TXT", path);
  fs::permissions(path, fs::perms::none);
}

// A stale copy from an earlier run that the run may not replace: another
// document's text, so that counting it would show.
void makeStaleCopy(const fs::path& path) {
  fs::copy_file(path.parent_path() / "TEXT1.TXT", path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

struct Unusable {
  const char* what;
  const char* name;  // the file in the folder
  std::function<void(const fs::path&)> make;
};

const Unusable kUnusable[] = {
    {"link to /dev/zero", "TEXT3.TXT", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"link to /dev/urandom", "TEXT3.TXT",
     [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }},
    {"FIFO", "TEXT3.TXT", makeFifo},
    {"link to a FIFO", "TEXT3.TXT",
     [](const fs::path& p) {
       makeFifo(p.parent_path() / "fifo");
       fs::create_symlink("fifo", p);
     }},
    {"directory", "TEXT3.TXT", [](const fs::path& p) { fs::create_directory(p); }},
    {"no read permission", "TEXT3.TXT", makeUnreadable},
    {"stale read-only copy", "t3.txt", makeStaleCopy},
    {"directory as copy", "t3.txt", [](const fs::path& p) { fs::create_directory(p); }},
};

// Each case in a folder of its own, the document replaced (or the copy put
// in the way) before the run.
fs::path prepare(const testing::ScratchDirectory& scratch, const Unusable& unusable) {
  const fs::path folder = scratch.path() / (std::string(unusable.what) + " " + unusable.name);
  testing::copySampleCorpus(folder);
  fs::remove(folder / unusable.name);
  unusable.make(folder / unusable.name);
  openToEveryone(folder, scratch.path());
  fs::current_path(folder);
  return folder;
}

TEST(UnusableInputsRun, ScriptedRunStopsAtOnceNamingTheFile) {
  testing::ScratchDirectory scratch;
  for (const Unusable& unusable : kUnusable) {
    SCOPED_TRACE(std::string(unusable.what) + " " + unusable.name);
    prepare(scratch, unusable);
    const Ended ended = launch(Launch::scripted(scriptedRun()).asNobody());
    ASSERT_FALSE(ended.hung);
    ASSERT_NE(ended.status, 125) << "could not switch to an unprivileged user";
    EXPECT_EQ(ended.status, 1) << ended.err;
    EXPECT_NE(ended.err.find(unusable.name), std::string::npos) << ended.err;
    EXPECT_EQ(ended.err.find("not found"), std::string::npos) << ended.err;
    EXPECT_EQ(ended.out, "");
    EXPECT_FALSE(fs::is_regular_file("t3.txt") && fs::file_size("t3.txt") > 100000);
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

TEST(UnusableInputsRun, WordFileThatIsNoRegularFileStopsTheRunNamingIt) {
  testing::ScratchDirectory scratch;
  const Unusable kWordFiles[] = {
      {"word file linked to /dev/zero", "zero.txt",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"word file FIFO", "fifo.txt", makeFifo},
      {"word file directory", "folder.txt", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Unusable& unusable : kWordFiles) {
    SCOPED_TRACE(unusable.what);
    prepare(scratch, unusable);
    const Ended ended = launch(Launch::scripted(scriptedRun(unusable.name)));
    ASSERT_FALSE(ended.hung);
    EXPECT_EQ(ended.status, 1) << ended.err;
    EXPECT_NE(ended.err.find(unusable.name), std::string::npos) << ended.err;
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

// The dialogue with keys from a file: the banner, the default word file, 8
// documents, Default in the alert box, then N to every question and a key
// for every screen.
const std::string kDefaultThroughTheRun = "x\r\r8\rd" + std::string(20, 'n');

std::string tableBytes(const fs::path& folder, const char* name) {
  return testing::fileBytes((folder / name).string());
}

TEST(UnusableInputsRun, AfterDefaultTheDocumentCountsAsEmptyLikeAMissingOne) {
  testing::ScratchDirectory scratch;
  const fs::path missing = scratch.path() / "missing";
  testing::copySampleCorpus(missing);
  fs::remove(missing / "TEXT3.TXT");
  fs::current_path(missing);
  ASSERT_EQ(launch(Launch::scripted(scriptedRun("words.txt", "no"))).status, 0);

  for (const Unusable& unusable : kUnusable) {
    if (std::string(unusable.what).find("dev") != std::string::npos) continue;  // the same path as the FIFO
    SCOPED_TRACE(std::string(unusable.what) + " " + unusable.name);
    const fs::path folder = prepare(scratch, unusable);
    const Ended ended = launch(Launch::dialogue(kDefaultThroughTheRun).asNobody());
    ASSERT_FALSE(ended.hung);
    EXPECT_EQ(ended.status, 0) << ended.err;
    const bool copy = std::string(unusable.name) == "t3.txt";
    EXPECT_NE(ended.out.find(std::string(copy ? "Create error: " : "Open error: ") + unusable.name),
              std::string::npos)
        << ended.out;
    for (const char* table : {"matrix.dbf", "words.dbf", "coocc.dbf", "cosine.dbf", "chisq.dbf"}) {
      EXPECT_EQ(tableBytes(folder, table), tableBytes(missing, table)) << table;
    }
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace coword
