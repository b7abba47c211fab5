// The whole run, in this process, on a corpus of two short documents, with
// the disk letting it down at each of its writes in turn: every write fails
// from there on, or comes up short, or the disk is full (files can no longer
// grow). Each time the run names the failure ("Write error" or "Create error"
// with the file, DOS error 112), the user quits, and every table left on disk
// reads the same in dbfread as in our reader. Answered with Retry once the
// disk has room again, the run ends with the very files of an undisturbed run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/run_file_catalogue.h"
#include "app/run_phases.h"
#include "app/run_sequence.h"
#include "base/console.h"
#include "base/failure.h"
#include "base/report_channel.h"
#include "base/run_services.h"
#include "support/test_disk.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"
#include "table/work_areas.h"
#include "ui/scripted_console.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

// Hundreds of short runs, each of which truncates and rewrites files: on a
// memory-backed folder where there is one, since some file systems write a
// file cut and written again out to the disk when it is closed.
fs::path scratchBase() {
  return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// Few documents and words keep the number of writes, and so of runs, small;
// every table of the run still gets records.
constexpr int kDocuments = 2;

void writeSmallCorpus() {
  testing::writeFileBytes("words.txt", "network\r\nco-word analysis\r\nmap\r\n");
  testing::writeFileBytes("TEXT1.TXT",
                          "A network of words.\r\nCo-word analysis draws a map.\r\n");
  testing::writeFileBytes("TEXT2.TXT", "The map of a network.\r\nNetwork, map, network.\r\n");
}

// The failures the run asked about; the silent ones (zero divisors) are not.
using Answer = std::function<int(const Failure&, const std::vector<std::string>& options)>;

int optionIndex(const std::vector<std::string>& options, const std::string& wanted) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == wanted) return static_cast<int>(i);
  }
  return 0;  // Quit
}

// Runs the program's phases as a scripted run does, answering what the
// failure handling asks with `answer`; a stopped run closes its tables as the
// program does. Returns the failures asked about.
std::vector<Failure> runWholeProgram(const Answer& answer) {
  const int devNull = ::open("/dev/null", O_WRONLY);
  ScriptedConsole console('y', devNull);
  std::vector<Failure> asked;
  const ScopedRunServices services([&](RunServices& s) {
    s.console = &console;
    s.failureHandler = [&](const Failure& failure) {
      return defaultFailureHandling(failure, [&](const Failure& f, const auto& options) {
        asked.push_back(f);
        // Too wide a value keeps its asterisks, as in a scripted run.
        if (f.genericCode == kDataWidthError) return optionIndex(options, "Default");
        return answer(f, options);
      });
    };
  });
  try {
    RunSettings settings;
    settings.scripted = ScriptedAnswers{"words.txt", kDocuments};
    settings.files = runFileCatalogue();
    runSequence(runPhases(), settings);
  } catch (const RunStopped&) {
    try {
      workAreas().closeAllAreas();
    } catch (const RunStopped&) {
      workAreas().closeAllAreasQuietly();
    }
  }
  reportChannel().endOfRun();
  ::close(devNull);
  return asked;
}

int quit(const Failure&, const std::vector<std::string>&) { return 0; }

std::map<std::string, std::string> cleanRunFiles;
int cleanRunWrites = 0;
std::vector<std::string> cleanRunOpens;  // every file the run opens or creates

class FaultyRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::ScratchDirectory directory(scratchBase());
    writeSmallCorpus();
    testing::TestDisk counting;
    ASSERT_TRUE(runWholeProgram(quit).empty());
    cleanRunWrites = counting.writes();
    cleanRunOpens = counting.openedPaths();
    cleanRunFiles = directory.files();
  }
};

// Keeps the tables of each run under a name of their own in one directory,
// so that dbfread (a process of its own, slow to start) reads them all at once;
// a table with the bytes of one kept before is the same finding.
class TableCollection {
 public:
  void keep(const std::string& run) {
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
      const std::string name = entry.path().filename().string();
      if (!name.ends_with(".dbf")) continue;
      if (!seen_.insert(testing::fileBytes(entry.path().string())).second) continue;
      fs::copy_file(entry.path(), kept_.path() / (run + "-" + name));
    }
  }

  // Every table kept: dbfread and our reader find the records the header
  // counts, and nothing lies past them but the end mark.
  void expectEveryTableWhole() {
    const auto census = testing::takeTableCensus(kept_.path().string());
    if (!census) GTEST_SKIP() << "dbfread is not installed";
    EXPECT_FALSE(census->empty());
    for (const testing::TableCensus& table : *census) {
      EXPECT_TRUE(table.consistent()) << table.describe();
      EXPECT_EQ(testing::ourRecordCount((kept_.path() / table.name).string()),
                static_cast<std::int64_t>(table.whole))
          << table.describe();
    }
  }

 private:
  testing::ScratchDirectory kept_{scratchBase()};
  std::set<std::string> seen_;
};

// The names of the files that differ from the undisturbed run's, or are
// missing or extra.
std::string differingFiles(const std::map<std::string, std::string>& files) {
  std::string names;
  for (const auto& [name, bytes] : cleanRunFiles) {
    auto found = files.find(name);
    if (found == files.end() || found->second != bytes) names += name + " ";
  }
  for (const auto& [name, bytes] : files) {
    if (!cleanRunFiles.count(name)) names += name + " ";
  }
  return names;
}

struct FaultCase {
  const char* name;
  bool fullDisk;    // files cannot grow, but their bytes can be rewritten
  bool shortWrite;  // a failing write writes part of its bytes
};

void startFault(testing::TestDisk& disk, const FaultCase& fault, int write) {
  if (fault.fullDisk) {
    disk.fillUpAfter(write - 1, fault.shortWrite);
  } else {
    disk.failWritesAfter(write - 1, ENOSPC, fault.shortWrite);
  }
}

void expectNamedFailure(const Failure& failure) {
  EXPECT_TRUE(failure.genericCode == kWriteError || failure.genericCode == kCreateError)
      << failureMessage(failure);
  EXPECT_FALSE(failure.fileName.empty()) << failureMessage(failure);
  EXPECT_EQ(failure.systemCode, 112) << failureMessage(failure);
}

constexpr FaultCase kFaults[] = {
    {"every write fails", false, false},
    {"writes come up short", false, true},
    {"disk full", true, false},
};

TEST_F(FaultyRun, QuitAtEachFailedWriteLeavesWholeTables) {
  ASSERT_GT(cleanRunWrites, 0);
  TableCollection tables;
  for (const FaultCase& fault : kFaults) {
    for (int write = 1; write <= cleanRunWrites; ++write) {
      SCOPED_TRACE(std::string(fault.name) + " from write " + std::to_string(write));
      testing::ScratchDirectory directory(scratchBase());
      writeSmallCorpus();
      std::vector<Failure> asked;
      {
        testing::TestDisk disk;
        startFault(disk, fault, write);
        asked = runWholeProgram(quit);
      }
      // A failing disk fails the write at hand; a full one only a write that
      // makes a file grow, which may never come.
      if (!fault.fullDisk) {
        ASSERT_FALSE(asked.empty());
      }
      if (!asked.empty()) expectNamedFailure(asked.front());
      tables.keep(std::to_string(fault.fullDisk) + std::to_string(fault.shortWrite) + "-" +
                  std::to_string(write));
      if (HasFailure()) return;
    }
  }
  tables.expectEveryTableWhole();
}

TEST_F(FaultyRun, RetryOnceThereIsRoomAgainLosesNothing) {
  // A full disk fails a subset of these writes; it adds nothing here.
  for (const FaultCase& fault : {kFaults[0], kFaults[1]}) {
    for (int write = 1; write <= cleanRunWrites; ++write) {
      SCOPED_TRACE(std::string(fault.name) + " from write " + std::to_string(write));
      testing::ScratchDirectory directory(scratchBase());
      writeSmallCorpus();
      bool retried = false;
      {
        testing::TestDisk disk;
        startFault(disk, fault, write);
        runWholeProgram([&](const Failure&, const std::vector<std::string>& options) {
          const int retry = optionIndex(options, "Retry");
          if (retry == 0) return 0;
          retried = true;
          disk.heal();
          return retry;
        });
      }
      // Text files are written front to back and offer no retry: after such
      // a failure the run has quit, and the first test covers what it leaves.
      if (!retried) continue;
      EXPECT_EQ(differingFiles(directory.files()), "");
      if (HasFailure()) return;
    }
  }
}

// The file as the run leaves it, or for one it deletes on the way, an empty
// table or text.
void holdable(const std::string& name) {
  if (fs::exists(name)) return;
  if (auto kept = cleanRunFiles.find(name); kept != cleanRunFiles.end()) {
    testing::writeFileBytes(name, kept->second);
  } else if (name.ends_with(".dbf")) {
    Table::create(name, {{"X", FieldType::Character, 1, 0}})->close();
  } else {
    testing::writeFileBytes(name, "");
  }
}

// Each file the run opens or creates in turn is refused (the system says
// "access denied"), or held by another process that has it open for its own
// exclusive use. Either the run does without it (a file it deletes and makes
// anew is no longer the one held), or it names the file in the failure it
// asks about, or (an existing table held elsewhere is skipped silently) the
// first command that needs the missing table says so. Tables stay whole.
TEST_F(FaultyRun, EachFileRefusedOrHeldElsewhereIsNamed) {
  ASSERT_FALSE(cleanRunOpens.empty());
  TableCollection tables;
  for (bool held : {false, true}) {
    for (const std::string& name : cleanRunOpens) {
      SCOPED_TRACE(std::string(held ? "held: " : "refused: ") + name);
      testing::ScratchDirectory directory(scratchBase());
      writeSmallCorpus();
      std::vector<Failure> asked;
      if (held) {
        holdable(name);
        const int holder = ::open(name.c_str(), O_RDWR);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        asked = runWholeProgram(quit);
        ::close(holder);
      } else {
        testing::TestDisk disk;
        disk.failOpen(name, EACCES);
        asked = runWholeProgram(quit);
      }
      if (!asked.empty()) {
        const Failure& first = asked.front();
        EXPECT_TRUE(first.fileName == name || first.genericCode == kWorkareaNotInUse)
            << failureMessage(first);
      }
      tables.keep(std::to_string(held) + "-" + name);
      if (HasFailure()) return;
    }
  }
  tables.expectEveryTableWhole();
}

}  // namespace
}  // namespace coword
