// The strategic diagram as its readers see it: parsed as XML with every
// theme's name drawn, and rendered by rsvg-convert into a picture that is not
// blank (tests/export/check_network_files.py). Skipped where librsvg2-bin is
// missing; CI installs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "export/strategic_diagram.h"
#include "export/synthetic_network.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using StrategicDiagramReaders = testing::ScratchDirectoryTest;

constexpr int kNotInstalled = 77;

TEST_F(StrategicDiagramReaders, ParsesShowsEveryThemeAndRenders) {
  const auto network = testing::syntheticNetwork(testing::madeUpWords(1023, 7), 400, 11);
  std::vector<NetworkWord> words = network.words;
  const Themes themes = findThemes(words, network.cosines, 1.0);
  ASSERT_GT(themes.themes.size(), 3u);
  writeStrategicDiagram("themes.svg", themes, words, "word counts");
  std::string names;
  for (const Theme& theme : themes.themes) names += themeName(theme, words) + "\n";
  writeFile("themes.svg.labels", names);
  const std::string python = fileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = python + " '" + COWORD_SOURCE_DIR +
                              "/tests/export/check_network_files.py' svg themes.svg "
                              "themes.svg.labels > check.txt 2>&1";
  const int status = std::system(command.c_str());
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitStatus == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs rsvg-convert: " << readFile("check.txt");
    GTEST_SKIP() << readFile("check.txt");
  }
  EXPECT_EQ(exitStatus, 0) << readFile("check.txt");
}

}  // namespace
}  // namespace coword
