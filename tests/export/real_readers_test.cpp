// The network files as today's tools read them: GraphML through igraph and
// networkx, the picture through an XML parser and a renderer. The checks run
// in tests/export/check_network_files.py; CI installs the Debian packages
// python3-igraph, python3-networkx and librsvg2-bin, and only where they are
// missing are these tests skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "support/scratch_directory.h"
#include "export/graphml_file.h"
#include "export/network_picture.h"
#include "export/synthetic_network.h"

namespace coword {
namespace {

class RealReaders : public testing::ScratchDirectoryTest {
 protected:
  // Runs the checker on pairs of a file and its expectations; returns its
  // exit status and leaves its output in `output`.
  int check(const std::string& what, const std::vector<std::string>& filesAndExpectations) {
    std::string command = python() + " " + COWORD_SOURCE_DIR + "/tests/export/check_network_files.py " + what;
    for (const std::string& name : filesAndExpectations) command += " " + name;
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    output.clear();
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The Debian packages install into the system's interpreter, which need not
  // be the first python3 on the path.
  static std::string python() {
    return fileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  }

  std::string output;
};

constexpr int kNotInstalled = 77;

// What the readers must find: the words, and one edge per nonzero stored
// value above the diagonal.
std::string expectedGraph(const std::vector<NetworkWord>& words, const StoredMatrix& values) {
  std::string lines;
  for (const NetworkWord& w : words) {
    lines += "node\t" + w.label + "\t" + w.word + "\t" + w.varname + "\t" + w.frequency + "\n";
  }
  for (std::size_t r = 0; r < values.size(); ++r) {
    for (std::size_t c = r + 1; c < values.size(); ++c) {
      if (values.value(r, c) == 0) continue;
      lines += "edge\t" + std::to_string(r + 1) + "\t" + std::to_string(c + 1) + "\t" +
               std::string(values.text(r, c)) + "\n";
    }
  }
  return lines;
}

std::vector<std::string> sampleWords() {
  std::ifstream in(std::string(COWORD_SOURCE_DIR) + "/examples/words.txt");
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.push_back(line);
  }
  return words;
}

TEST_F(RealReaders, GraphmlReadsInIgraphAndNetworkxWithTheTablesValues) {
  auto network = testing::syntheticNetwork(sampleWords(), 8, 11);
  network.words.push_back({"R&d <lab>", "R&D <LAB>", "v99", "2.500"});  // escaping
  const std::size_t n = network.words.size();
  StoredMatrix coocc(n), cosines(n);
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t c = 0; c < n; ++c) {
      const bool last = r == n - 1 || c == n - 1;
      coocc.set(r, c, last ? (r + c == n ? "3" : "0") : network.coocc.text(r, c));
      cosines.set(r, c, last ? (r + c == n ? "0.125000" : "0.000000") : network.cosines.text(r, c));
    }
  }
  writeGraphml("coocc.graphml", network.words, coocc);
  writeGraphml("cosine.graphml", network.words, cosines);
  writeFile("coocc.expected", expectedGraph(network.words, coocc));
  writeFile("cosine.expected", expectedGraph(network.words, cosines));
  const int status =
      check("graphml", {"coocc.graphml", "coocc.expected", "cosine.graphml", "cosine.expected"});
  if (status == kNotInstalled) GTEST_SKIP() << output;
  EXPECT_EQ(status, 0) << output;
}

TEST_F(RealReaders, PicturesParseShowEveryWordAndRender) {
  struct Case {
    const char* file;
    testing::SyntheticNetwork network;
  };
  Case cases[] = {{"cosine.svg", testing::syntheticNetwork(sampleWords(), 8, 11)},
                  {"cos_oe.svg", testing::syntheticNetwork(testing::madeUpWords(1023, 7), 400, 11)}};
  std::vector<std::string> arguments;
  for (Case& c : cases) {
    writeNetworkPicture(c.file, c.network.words, c.network.cosines, c.network.summary);
    std::string labels;
    for (const NetworkWord& w : c.network.words) labels += w.label + "\n";
    writeFile(std::string(c.file) + ".labels", labels);
    arguments.push_back(c.file);
    arguments.push_back(std::string(c.file) + ".labels");
  }
  const int status = check("svg", arguments);
  if (status == kNotInstalled) GTEST_SKIP() << output;
  EXPECT_EQ(status, 0) << output;
}

}  // namespace
}  // namespace coword
