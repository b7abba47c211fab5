// The files a whole run writes for the network programs, opened in them: the
// GEXF, Pajek partition and vector and VOSviewer files of both uses in
// networkx and Python's csv and json modules, the GEXF files in graphology's
// GEXF parser, and the VOSviewer files in VOSviewer Online in headless
// Chromium, whose information panel must show as many items, links and
// clusters as the run's GraphML file and themes table hold. The readers run in
// check_program_files.py and node/*.{cjs,mjs}; a test whose reader is not
// installed (networkx, node, the npm packages of tests/interop/node, Chromium)
// is skipped, except under CI, whose .ci/run installs them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr int kNotInstalled = 77;

const fs::path kInterop = fs::path(COWORD_SOURCE_DIR) / "tests/interop";

std::string quoted(const fs::path& path) {
  std::string text = "'";
  text += path.string();
  return text += "'";
}

// The sample corpus run once with both uses, for every test here.
const fs::path& sampleRun() {
  static const testing::ScratchDirectory scratch(fs::temp_directory_path(),
                                                 testing::ScratchDirectory::Entered::No);
  static const fs::path folder = [] {
    testing::copySampleCorpus(scratch.path());
    std::string command = "cd ";
    command += quoted(scratch.path()) + " && " + quoted(COWORD_BINARY);
    command += " --words words.txt --documents 8 --ratio yes </dev/null >out.txt";
    const testing::CommandOutcome outcome = testing::runShellCommand(command);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    return scratch.path();
  }();
  return folder;
}

// Runs a reader; a missing one skips the test, except under CI.
#define RUN_READER(outcome, command)                                                   \
  const testing::CommandOutcome outcome = testing::runShellCommand(command);         \
  if (outcome.status == kNotInstalled) {                                              \
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs the reader: " << outcome.output; \
    GTEST_SKIP() << outcome.output;                                                   \
  }

std::string checkCommand(const char* reader) {
  return testing::systemPython() + " " + quoted(kInterop / "check_program_files.py") + " " + reader +
         " " + quoted(sampleRun()) + " cosine themes.csv cos_oe themes_oe.csv";
}

TEST(ProgramFilesInReaders, GexfPajekAndVosviewerFilesInNetworkx) {
  RUN_READER(outcome, checkCommand("networkx"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(std::regex_search(outcome.output, std::regex("problem")), false) << outcome.output;
}

TEST(ProgramFilesInReaders, GexfInGraphology) {
  RUN_READER(outcome, checkCommand("graphology"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// What the run's own files hold of a use: nodes of its GraphML file, its
// edges of positive weight, and the rows of its themes table.
struct Shown {
  int items = 0, links = 0, clusters = 0;
  bool operator==(const Shown&) const = default;
};

Shown heldBy(const fs::path& graphml, const fs::path& themes) {
  Shown held;
  const std::string graph = testing::fileBytes(graphml);
  for (std::size_t at = graph.find("<node "); at != std::string::npos; at = graph.find("<node ", at + 1)) {
    ++held.items;
  }
  const std::regex weight("<edge [^>]*><data key=\"weight\">([^<]*)</data>");
  for (std::sregex_iterator m(graph.begin(), graph.end(), weight), end; m != end; ++m) {
    if (std::stod((*m)[1]) > 0) ++held.links;
  }
  std::istringstream rows(testing::fileBytes(themes));
  for (std::string row; std::getline(rows, row);) {
    if (!row.empty() && std::isdigit(static_cast<unsigned char>(row[0]))) ++held.clusters;
  }
  return held;
}

TEST(ProgramFilesInReaders, VosviewerFilesInVosviewerOnline) {
  if (!fs::exists(kInterop / "node/node_modules/vosviewer-online") ||
      testing::runShellCommand("command -v node").status != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs node and runs npm ci in tests/interop/node";
    GTEST_SKIP() << "node or the npm packages of tests/interop/node are missing";
  }
  const fs::path& run = sampleRun();
  std::string command = "node ";
  command += quoted(kInterop / "node/vosviewer_in_browser.mjs") + " " + quoted(run);
  RUN_READER(outcome, command +
                          " json cosine_vos.json map cosine_vos_map.txt network cosine_vos_network.txt"
                          " json cos_oe_vos.json map cos_oe_vos_map.txt network cos_oe_vos_network.txt");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const Shown count = heldBy(run / "cosine.graphml", run / "themes.csv");
  const Shown ratio = heldBy(run / "cos_oe.graphml", run / "themes_oe.csv");
  const std::regex line("shown (\\S+) (\\S+) items (\\d+) links (\\d+) clusters (\\d+)");
  int pages = 0;
  for (std::sregex_iterator m(outcome.output.begin(), outcome.output.end(), line), end; m != end; ++m) {
    ++pages;
    const Shown shown{std::stoi((*m)[3]), std::stoi((*m)[4]), std::stoi((*m)[5])};
    const Shown& held = (*m)[2].str().starts_with("cos_oe") ? ratio : count;
    EXPECT_EQ(shown, held) << m->str() << ": the run holds " << held.items << " items, "
                           << held.links << " links, " << held.clusters << " clusters";
    std::cout << m->str() << "\n";
  }
  EXPECT_EQ(pages, 4) << outcome.output;
  EXPECT_GE(count.clusters, 2);
}

}  // namespace
}  // namespace coword
