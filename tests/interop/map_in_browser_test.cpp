// The interactive maps of real runs, used in a real browser: headless Chromium
// opens map.html and map_oe.html of a run on the sample corpus and map.html of
// a run on a corpus of 1,023 words, and check_map.py drives it through its
// DevTools protocol (what it checks is listed there). Skipped when Chromium or
// Python's websocket module is missing, and its accessibility check when
// axe-core is (tools/run-tests installs it with npm ci), except under CI,
// whose .ci/run installs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr int kNotInstalled = 77;

using Outcome = testing::CommandOutcome;
using testing::runShellCommand;

std::string quoted(const fs::path& path) {
  std::string text = "'";
  text += path.string();
  return text += "'";
}

std::string python() { return testing::systemPython(); }

class MapInBrowser : public testing::ScratchDirectoryTest {
 protected:

  // Fills a folder with `prepare` (run in it) and runs the program there.
  fs::path run(const std::string& name, const std::string& prepare, int documents, bool ratio) {
    const fs::path folder = directory() / name;
    fs::create_directories(folder);
    std::string command = "cd ";
    command += quoted(folder) + " && " + prepare + " && " + quoted(COWORD_BINARY);
    command += " --words words.txt --documents " + std::to_string(documents);
    command += ratio ? " --ratio yes" : " --ratio no";
    const Outcome outcome = runShellCommand(command + " </dev/null >out.txt");
    EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.output;
    return folder;
  }
};

TEST_F(MapInBrowser, SampleAndLargestWordListWorkInChromium) {
  const fs::path source = COWORD_SOURCE_DIR;
  const fs::path sample = run("sample", "cp " + quoted(source / "examples") + "/* .", 8, true);
  // The benchmark's corpus generator, with fewer documents: the map's size
  // comes from the words.
  const fs::path large =
      run("words-1023",
          python() + " " + quoted(source / "bench/make_corpus.py") +
              " --out . --words 1023 --documents 150 --lines 10",
          150, false);
  ASSERT_FALSE(HasFailure());

  const std::vector<std::pair<fs::path, fs::path>> pages = {
      {sample / "map.html", sample / "cosine.svg"},
      {sample / "map_oe.html", sample / "cos_oe.svg"},
      {large / "map.html", large / "cosine.svg"}};
  std::string command = python() + " " + quoted(source / "tests/interop/check_map.py");
  for (const auto& [page, picture] : pages) {
    command += ' ';
    command += quoted(page);
    command += ' ';
    command += quoted(picture);
  }
  const Outcome outcome = runShellCommand(command);
  if (outcome.status == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs Chromium: " << outcome.output;
    GTEST_SKIP() << outcome.output;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.output;

  std::istringstream lines(outcome.output);
  int passed = 0, skipped = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("ok ")) ++passed;
    // Only the accessibility check skips, where npm ci has not installed axe-core.
    if (line.starts_with("skip ")) ++skipped, std::cout << line << "\n";
    if (line.starts_with("first draw ") || line.starts_with("redraw ")) std::cout << line << "\n";
  }
  if (std::getenv("CI") != nullptr) {
    EXPECT_EQ(skipped, 0) << outcome.output;
  }
  constexpr int kChecksPerPage = 11;
  EXPECT_EQ(passed + skipped, kChecksPerPage * static_cast<int>(pages.size())) << outcome.output;
}

}  // namespace
}  // namespace coword
