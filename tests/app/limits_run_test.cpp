// The real program on the bundled sample corpus under the limits a shell sets
// (setrlimit in the child, as ulimit does): a largest file size, and an
// address space too small for the run. Either ends the run with status 1 and
// one message naming the cause, after the clean-up of any failed scripted
// run: no temporary file left, the tables it was writing named, every table
// readable whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

constexpr rlim_t kKiB = 1024;
const std::string kIncompletePrefix =
    "coword: the run stopped with these tables open; they may be incomplete: ";

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a stopped run leaves in the current folder must be fit to use: no
// temporary file, every table whole, every GraphML file complete, and the
// tables the report names there. `rest` is what the run said after its
// failure message.
void expectCleanedUp(const std::string& rest) {
  for (const char* scratch : {"wftemp1.dbf", "temp.dbf", "obs_exp.dbf", "map.html.new"}) {
    EXPECT_FALSE(fs::exists(scratch)) << scratch;
  }
  if (!rest.empty()) {
    EXPECT_EQ(rest.rfind(kIncompletePrefix, 0), 0u) << rest;
    EXPECT_EQ(rest.back(), '\n') << rest;
    EXPECT_EQ(rest.find('\n'), rest.size() - 1) << "one line only: " << rest;
    const std::string named = rest.substr(kIncompletePrefix.size());
    EXPECT_TRUE(fs::exists(named.substr(0, named.find_first_of(",\n")))) << rest;
  }
  for (const auto& entry : fs::directory_iterator(".")) {
    if (entry.path().extension() != ".graphml") continue;
    const std::string text = contentOf(entry.path());
    EXPECT_EQ(text.substr(text.size() - std::min<std::size_t>(text.size(), 11)), "</graphml>\n")
        << entry.path();
  }
  const auto misread = testing::misreadTables(".");
  if (!misread) GTEST_SKIP() << "dbfread is not installed";
  EXPECT_EQ(*misread, std::vector<std::string>{});
}

class LimitsRun : public testing::ScratchDirectoryTest {
 protected:
  // A fresh folder with the sample corpus for each run, made the current one.
  void enterFreshFolder(const std::string& name) {
    const fs::path folder = scratchRoot_ / name;
    testing::copySampleCorpus(folder);
    fs::current_path(folder);
  }

  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    scratchRoot_ = fs::current_path();
  }

  fs::path scratchRoot_;
};

// The limits cut a line table, a GraphML file, the map and the map being
// rewritten through map.html.new.
TEST_F(LimitsRun, AFileAtTheSizeLimitEndsTheRunAsAFullDiskDoes) {
  for (const rlim_t limit : {3 * kKiB, 8 * kKiB, 12 * kKiB, 34 * kKiB}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    enterFreshFolder("limit" + std::to_string(limit));
    const Ended ended = testing_support::launch(
        Launch::scripted(testing_support::scriptedRun()).withFileSizeLimit(limit));
    ASSERT_FALSE(ended.hung);
    ASSERT_EQ(ended.signal, 0) << "killed by the limit's signal";
    EXPECT_EQ(ended.status, 1) << ended.err;
    const std::size_t firstEnd = ended.err.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << ended.err;
    const std::string first = ended.err.substr(0, firstEnd);
    EXPECT_EQ(first.rfind("coword: cannot write ", 0), 0u) << ended.err;
    EXPECT_EQ(first.substr(first.size() - std::min<std::size_t>(first.size(), 22)),
              " whole: File too large")
        << ended.err;
    expectCleanedUp(ended.err.substr(firstEnd + 1));
  }
}

#ifndef COWORD_SANITIZE
constexpr rlim_t kMiB = 1024 * kKiB;

// The smallest address space (to 256 KiB) in which the program starts at all.
rlim_t startingAddressSpace() {
  rlim_t fails = 8 * kMiB, runs = 1024 * kMiB;
  const auto starts = [](rlim_t limit) {
    const Ended ended =
        testing_support::launch(Launch::scripted({"--version"}).withAddressSpaceLimit(limit));
    return ended.status == 0;
  };
  if (starts(fails) || !starts(runs)) return 0;
  while (runs - fails > 256 * kKiB) {
    const rlim_t middle = fails + (runs - fails) / 2;
    (starts(middle) ? runs : fails) = middle;
  }
  return runs;
}

// Address spaces from just above what the program needs to start, growing
// until the run fits: each run that does not fit says so in one message
// (not the crash report of the dialogue), names its unfinished tables and
// leaves its folder fit to use.
TEST_F(LimitsRun, MemoryThatRunsOutEndsAScriptedRunWithOneMessage) {
  const rlim_t start = startingAddressSpace();
  ASSERT_GT(start, 0u) << "no address space limit lets the program start, or all do";
  int outOfMemory = 0;
  for (rlim_t extra = 2 * kMiB; extra <= 24 * kMiB; extra += kMiB) {
    SCOPED_TRACE("address space " + std::to_string((start + extra) / kKiB) + " KiB");
    enterFreshFolder("memory" + std::to_string(extra / kMiB));
    const Ended ended = testing_support::launch(
        Launch::scripted(testing_support::scriptedRun()).withAddressSpaceLimit(start + extra));
    ASSERT_FALSE(ended.hung);
    ASSERT_EQ(ended.signal, 0) << ended.err;
    if (ended.status == 0) break;
    ++outOfMemory;
    EXPECT_EQ(ended.status, 1) << ended.err;
    const std::string said = "coword: unrecoverable error 9001: memory allocation failed\n";
    ASSERT_EQ(ended.err.rfind(said, 0), 0u) << ended.err;
    EXPECT_TRUE(fs::exists("run_out.log"));
    expectCleanedUp(ended.err.substr(said.size()));
  }
  EXPECT_GT(outOfMemory, 0) << "no limit made the run run out of memory";
}
#endif

}  // namespace
}  // namespace coword
