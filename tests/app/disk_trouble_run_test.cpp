// The real program on the bundled sample corpus where the file system lets it
// down for real: a working directory it may not write in, and files that lead
// to /dev/full, the device on which every write fails for want of space. The
// run names the failure on standard error and ends with status 1, or does
// without the file; it never crashes or hangs, and leaves whole tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The records a table of a complete run on the 300 documents and 150 words
// below holds; none for the tables it does not check (line and structure
// tables).
std::int64_t wholeRecordCount(const std::string& table) {
  static const std::map<std::string, std::int64_t> counts{
      {"words.dbf", 150},    {"matrix.dbf", 300}, {"matrix2.dbf", 301}, {"coocc.dbf", 150},
      {"cosine.dbf", 150},   {"chisq.dbf", 300},  {"expected.dbf", 300}, {"tfidf.dbf", 300},
      {"obsexp.dbf", 300},   {"obsexp2.dbf", 301}, {"coocc2.dbf", 150},  {"cosine2.dbf", 150}};
  const auto found = counts.find(table);
  return found == counts.end() ? -1 : found->second;
}

// Whether the table holds every record, the last one filled in.
bool finished(const fs::path& file, std::int64_t records) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12) return false;
  auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
  };
  const std::uint32_t count = number(4, 4), header = number(8, 2), length = number(10, 2);
  if (count != records || bytes.size() < header + std::size_t{count} * length) return false;
  const std::string last = bytes.substr(header + (std::size_t{count} - 1) * length + 1, length - 1);
  return last.find_first_not_of(' ') != std::string::npos;
}

// The tables a stopped run names.
std::vector<std::string> namedTables(const std::string& err) {
  const std::string intro = "coword: the run stopped with these tables open; they may be incomplete: ";
  const std::size_t at = err.find(intro);
  if (at == std::string::npos) return {};
  std::istringstream list(err.substr(at + intro.size(), err.find('\n', at) - at - intro.size()));
  std::vector<std::string> names;
  for (std::string name; std::getline(list, name, ',');) names.push_back(name.substr(name.find_first_not_of(' ')));
  return names;
}

// A disk that fills during the run, at each of several points: the run names
// exactly the tables it left unfinished, those made empty and never filled
// included, and no table it had finished.
TEST(DiskTroubleRun, FullDiskNamesExactlyTheTablesLeftUnfinished) {
  testing::ScratchDirectory scratch;
  const fs::path corpus = scratch.path() / "corpus";
  const std::string make = "python3 '" COWORD_SOURCE_DIR "/bench/make_corpus.py' --out '" +
                           corpus.string() + "' --seed 3 --documents 300 --lines 20 --words 150 > /dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  bool stoppedInTheObservedStage = false;
  // Sizes that fill the disk while the documents are counted and at three
  // points of the observed/expected tables.
  for (const int megabytes : {11, 14, 15, 16}) {
    const int kilobytes = megabytes * 1024;
    SCOPED_TRACE(std::to_string(kilobytes) + " KB");
    const fs::path disk = scratch.path() / ("disk" + std::to_string(kilobytes));
    fs::create_directory(disk);
    const std::string mount =
        "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs '" + disk.string() + "' 2> /dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "cannot mount a small disk (not root?)";
    for (const auto& entry : fs::directory_iterator(corpus)) fs::copy(entry.path(), disk / entry.path().filename());
    fs::current_path(disk);
    const Ended ended = testing_support::launch(
        Launch::scripted({"--words", "words.txt", "--documents", "300", "--ratio", "yes"}));
    fs::current_path(scratch.path());
    if (!ended.hung && ended.status == 1) {
      const std::vector<std::string> named = namedTables(ended.err);
      for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string table = entry.path().filename().string();
        const std::int64_t records = wholeRecordCount(table);
        if (records < 0) continue;
        const bool isNamed = std::find(named.begin(), named.end(), table) != named.end();
        EXPECT_EQ(isNamed, !finished(entry.path(), records)) << table << "\n" << ended.err;
        if (isNamed && table == "expected.dbf") stoppedInTheObservedStage = true;
      }
      expectEveryTableWhole(disk);
    }
    std::system(("umount '" + disk.string() + "'").c_str());
    ASSERT_FALSE(ended.hung);
    ASSERT_EQ(ended.signal, 0) << ended.err;
  }
  EXPECT_TRUE(stoppedInTheObservedStage) << "no disk size stopped the run while it made the observed/expected tables";
}

}  // namespace
}  // namespace coword
