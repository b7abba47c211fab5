// The network files as today's tools read them: GraphML through igraph and
// networkx, the picture through an XML parser and a renderer, both for made-up
// networks and for the files of a whole run on the sample corpus. The checks run
// in tests/export/check_network_files.py; CI installs the Debian packages
// python3-igraph, python3-networkx and librsvg2-bin, and only where they are
// missing are these tests skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "base/trailing_blanks.h"
#include "export/graphml_file.h"
#include "export/network_picture.h"
#include "export/synthetic_network.h"
#include "support/table_files.h"
#include "table/table.h"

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
    lines += "node\t" + w.spelling + "\t" + w.word + "\t" + w.varname + "\t" + w.frequency + "\n";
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
  network.words.push_back({"R&d <lab>", "R&d <lab>", "R&D <LAB>", "v99", "2.500"});  // escaping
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
    for (const NetworkWord& w : c.network.words) labels += w.spelling + "\n";
    writeFile(std::string(c.file) + ".labels", labels);
    arguments.push_back(c.file);
    arguments.push_back(std::string(c.file) + ".labels");
  }
  const int status = check("svg", arguments);
  if (status == kNotInstalled) GTEST_SKIP() << output;
  EXPECT_EQ(status, 0) << output;
}


// A whole scripted run on the bundled sample corpus, with each answer to the
// ratio question: the expectations come from the tables the run leaves and
// the labels of its Pajek files, read independently of the network writers.
class WholeRunReaders : public RealReaders {
 protected:
  int runScripted(const std::string& ratio) {
    testing::copySampleCorpus();
    const std::string command = std::string("'") + COWORD_BINARY +
                                "' --words words.txt --documents 8 --ratio " + ratio +
                                " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

std::string trimmed(const std::string& text) { return std::string(withoutBlanks(text)); }

// The quoted vertex labels of a Pajek file, in vertex order.
std::vector<std::string> pajekLabels(const std::string& bytes) {
  std::vector<std::string> labels;
  const std::size_t end = bytes.find("*Matrix");
  for (std::size_t at = bytes.find(" \""); at < end; at = bytes.find(" \"", at)) {
    const std::size_t close = bytes.find("\" 0.0", at + 2);
    labels.push_back(bytes.substr(at + 2, close - at - 2));
    at = close;
  }
  return labels;
}

// Column sums of the documents in the working copy (every record but the
// last, which holds the sums of squares), summed exactly in units of the last
// decimal and written with the field's decimals.
std::vector<std::string> columnSums(const std::string& workingCopy) {
  std::vector<int> fieldDecimals;
  if (std::unique_ptr<Table> table = Table::open(workingCopy)) {
    for (const Field& field : table->fields()) fieldDecimals.push_back(field.decimals);
  }
  const auto texts = testing::storedTexts(workingCopy);
  std::vector<std::string> sums;
  for (std::size_t f = 0; f < fieldDecimals.size(); ++f) {
    long long units = 0;
    for (std::size_t r = 0; r + 1 < texts.size(); ++r) {
      std::string digits = trimmed(texts[r][f]);
      std::erase(digits, '.');
      if (!digits.empty()) units += std::stoll(digits);
    }
    // Counts and ratios are never negative.
    const auto decimals = static_cast<std::size_t>(fieldDecimals[f]);
    long long scale = 1;
    for (std::size_t d = 0; d < decimals; ++d) scale *= 10;
    std::string text = std::to_string(units / scale);
    if (decimals > 0) {
      const std::string fraction = std::to_string(units % scale);
      text.push_back('.');
      text.append(decimals - fraction.size(), '0');
      text.append(fraction);
    }
    sums.push_back(text);
  }
  return sums;
}

// The checker's expectations for the graph of `table`: node lines from the
// word list, the user's spellings and the column sums, edge lines from the stored
// cells above the diagonal that are not 0.
std::string expectedGraphOf(const std::string& table, const std::vector<std::string>& labels,
                            const std::vector<std::string>& sums) {
  std::size_t word = 0, varname = 0;
  if (std::unique_ptr<Table> words = Table::open("words.dbf")) {
    word = static_cast<std::size_t>(words->findField("WORD"));
    varname = static_cast<std::size_t>(words->findField("VARNAME"));
  }
  const auto wordTexts = testing::storedTexts("words.dbf");
  std::string lines;
  for (std::size_t i = 0; i < wordTexts.size(); ++i) {
    lines += "node\t" + labels.at(i) + "\t" + trimmed(wordTexts[i].at(word)) + "\t" +
             trimmed(wordTexts[i].at(varname)) + "\t" + sums.at(i) + "\n";
  }
  const auto cells = testing::storedTexts(table);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = r + 1; c < cells[r].size(); ++c) {
      const std::string text = trimmed(cells[r][c]);
      if (text.empty() || std::strtod(text.c_str(), nullptr) == 0) continue;
      lines += "edge\t" + std::to_string(r + 1) + "\t" + std::to_string(c + 1) + "\t" + text + "\n";
    }
  }
  return lines;
}

TEST_F(WholeRunReaders, GraphsEqualTheTablesAndPicturesShowEveryWordForEachAnswer) {
  struct Use {
    const char* pajek;
    const char* workingCopy;
    const char* cooccurrence;
    const char* cosine;
    const char* cooccurrenceGraph;
    const char* cosineGraph;
    const char* picture;
  };
  const Use count{"cosine.dat", "matrix2.dbf", "coocc.dbf", "cosine.dbf",
                  "coocc.graphml", "cosine.graphml", "cosine.svg"};
  const Use ratio{"cos_oe.dat", "obsexp2.dbf", "coocc2.dbf", "cosine2.dbf",
                  "coocc_oe.graphml", "cos_oe.graphml", "cos_oe.svg"};
  for (const std::string answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      std::filesystem::remove_all(entry.path());
    }
    ASSERT_EQ(runScripted(answer), 0) << readFile("err.txt");
    std::vector<Use> uses{count};
    if (answer == "yes") uses.push_back(ratio);
    for (const char* left : {ratio.cooccurrenceGraph, ratio.cosineGraph, ratio.picture}) {
      EXPECT_EQ(fileExists(left), answer == "yes") << left;
    }
    // The user's spellings: the lines of the word file, but for "networks",
    // which the word list drops as the second spelling of NETWORK.
    std::vector<std::string> spellings;
    std::istringstream wordFile(readFile("words.txt"));
    for (std::string line; std::getline(wordFile, line);) {
      if (line != "networks") spellings.push_back(line);
    }
    std::vector<std::string> graphs, pictures;
    for (const Use& use : uses) {
      const std::vector<std::string> labels = pajekLabels(readFile(use.pajek));
      ASSERT_EQ(spellings.size(), labels.size());
      const std::vector<std::string> sums = columnSums(use.workingCopy);
      ASSERT_EQ(labels.size(), testing::storedTexts("words.dbf").size()) << use.pajek;
      ASSERT_EQ(sums.size(), labels.size()) << use.workingCopy;
      for (const auto& [graph, table] : {std::pair{use.cooccurrenceGraph, use.cooccurrence},
                                         std::pair{use.cosineGraph, use.cosine}}) {
        const std::string expected = std::string(graph) + ".expected";
        writeFile(expected, expectedGraphOf(table, spellings, sums));
        graphs.insert(graphs.end(), {graph, expected});
      }
      std::string labelLines;
      for (const std::string& spelling : spellings) labelLines += spelling + "\n";
      writeFile(std::string(use.picture) + ".labels", labelLines);
      pictures.insert(pictures.end(), {use.picture, std::string(use.picture) + ".labels"});
    }
    int status = check("graphml", graphs);
    if (status == kNotInstalled) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
    status = check("svg", pictures);
    if (status == kNotInstalled) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
  }
}

}  // namespace
}  // namespace coword
