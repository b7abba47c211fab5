// The program killed (SIGKILL, so nothing of it runs afterwards) at random
// moments of a scripted run on the bundled sample corpus. Whatever it was
// doing, the tables it leaves must read the same in other programs as in ours:
// every table's header counts exactly the whole records of the file, and the
// end mark follows them. Only the
// one table an operation was busy with at the moment of the kill may be caught
// half-way, and even that one holds every record its header counts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 20;

pid_t startRun(const fs::path& directory) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int devNull = ::open("/dev/null", O_RDWR);
  for (int fd : {0, 1, 2}) ::dup2(devNull, fd);
  if (::chdir(directory.c_str()) != 0) ::_exit(126);
  ::execl(COWORD_BINARY, COWORD_BINARY, "--words", "words.txt", "--documents", "8", "--ratio",
          "yes", static_cast<char*>(nullptr));
  ::_exit(127);
}

int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Checks the tables of one directory; returns false when dbfread is missing.
bool expectTablesWhole(const fs::path& directory) {
  const auto census = testing::takeTableCensus(directory.string());
  if (!census) return false;
  int unfinished = 0;
  for (const testing::TableCensus& table : *census) {
    const fs::path path = directory / table.name;
    if (table.consistent() && testing::wholeTableProblem(path.string()).empty()) {
      EXPECT_EQ(testing::ourRecordCount(path.string()), static_cast<std::int64_t>(table.whole))
          << table.describe();
      continue;
    }
    ++unfinished;
    // Being created (no header yet), or records written that the header does
    // not count yet: never a counted record that is not there.
    const bool creating = fs::file_size(path) < 32;
    EXPECT_TRUE(creating || (table.error.empty() && table.header <= table.whole))
        << table.describe();
  }
  EXPECT_LE(unfinished, 1) << "more than one table caught half-way";
  return true;
}

TEST(KilledRun, EveryTableStaysWholeForOtherReaders) {
  testing::ScratchDirectory scratch;
  const fs::path whole = scratch.path() / "whole";
  testing::copySampleCorpus(whole);
  const Clock::time_point start = Clock::now();
  const int status = waitFor(startRun(whole));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  if (!expectTablesWhole(whole)) GTEST_SKIP() << "dbfread is not installed";

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int64_t> moment(0, runTime.count());
  for (int kill = 1; kill <= kKills; ++kill) {
    const fs::path directory = scratch.path() / ("kill" + std::to_string(kill));
    testing::copySampleCorpus(directory);
    const std::chrono::microseconds delay(moment(random));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
    const pid_t child = startRun(directory);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    waitFor(child);
    expectTablesWhole(directory);
  }
}

}  // namespace
}  // namespace coword
