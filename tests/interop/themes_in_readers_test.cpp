// The themes of whole program runs read back the way their users read them:
// the themes table in Python's csv module and the GraphML theme of every word
// in networkx, each against the run's cosine table and column sums; and the
// modularity of our themes against the best that python-igraph's Leiden and
// Louvain find on the same weighted network, on the sample corpus and on a
// benchmark corpus of 1,023 words. The checks run in check_themes.py; a check
// whose reader is not installed is skipped, except under CI, which installs
// them all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

struct Corpus {
  const char* name;
  int documents;
  bool ratio;
};

// The bundled sample corpus with both uses, and a corpus made as the benchmark
// makes its corpora: 1,023 words, fewer documents than the benchmark's S.
constexpr Corpus kSample{"sample", 8, true};
constexpr Corpus kBenchmark{"benchmark-1023", 300, false};

struct UseFiles {
  const char* csv;
  const char* cosineGraph;
  const char* cooccurrenceGraph;
  const char* cosineTable;
  const char* workingCopy;
};

constexpr UseFiles kCountUse{"themes.csv", "cosine.graphml", "coocc.graphml", "cosine.dbf",
                             "matrix2.dbf"};
constexpr UseFiles kRatioUse{"themes_oe.csv", "cos_oe.graphml", "coocc_oe.graphml",
                             "cosine2.dbf", "obsexp2.dbf"};

std::string python() { return testing::systemPython(); }

int shell(const std::string& command) { return testing::runShellCommand(command).status; }

// Stored texts of records [0, count) as tab-separated lines.
std::string tableLines(const std::vector<std::vector<std::string>>& records, std::size_t count) {
  std::string lines;
  for (std::size_t r = 0; r < count && r < records.size(); ++r) {
    for (std::size_t f = 0; f < records[r].size(); ++f) lines += (f ? "\t" : "") + records[r][f];
    lines += "\n";
  }
  return lines;
}

// The runs, made once: each corpus in a folder of its own, and for each use a
// folder with what check_themes.py reads.
struct Runs {
  testing::ScratchDirectory scratch{fs::temp_directory_path(), testing::ScratchDirectory::Entered::No};
  const fs::path& base = scratch.path();
  std::vector<fs::path> uses;
  std::string error;

  Runs() {
    run(kSample, [](const fs::path& folder) {
      testing::copySampleCorpus(folder);
      return true;
    });
    run(kBenchmark, [](const fs::path& folder) {
      return shell(python() + " '" + COWORD_SOURCE_DIR + "/bench/make_corpus.py' --out '" +
                   folder.string() + "' --seed 1 --documents 300 --lines 20 --words 1023") == 0;
    });
  }

  template <typename MakeCorpus>
  void run(const Corpus& corpus, MakeCorpus make) {
    const fs::path folder = base / corpus.name;
    fs::create_directories(folder);
    if (!make(folder)) {
      error += std::string(corpus.name) + ": corpus not made\n";
      return;
    }
    const int status = shell("cd '" + folder.string() + "' && '" + COWORD_BINARY +
                             "' --words words.txt --documents " + std::to_string(corpus.documents) +
                             " --ratio " + (corpus.ratio ? "yes" : "no") +
                             " >out.txt 2>err.txt </dev/null");
    if (status != 0) {
      error += std::string(corpus.name) + ": exit status " + std::to_string(status) + "\n";
      return;
    }
    std::vector<UseFiles> files{kCountUse};
    if (corpus.ratio) files.push_back(kRatioUse);
    for (const UseFiles& use : files) {
      const fs::path dump = base / (std::string(corpus.name) + "-" + use.csv);
      fs::create_directories(dump);
      testing::writeFileBytes(dump / "use", folder.string() + "\t" + use.csv + "\t" + use.cosineGraph + "\t" +
                                  use.cooccurrenceGraph + "\n");
      const auto cosines = testing::storedTexts((folder / use.cosineTable).string());
      testing::writeFileBytes(dump / "cosine.tsv", tableLines(cosines, cosines.size()));
      // The working copy's last record holds the norms, not a document.
      const auto documents = testing::storedTexts((folder / use.workingCopy).string());
      testing::writeFileBytes(dump / "documents.tsv",
                tableLines(documents, documents.empty() ? 0 : documents.size() - 1));
      uses.push_back(dump);
    }
  }
};

const Runs& runs() {
  static const Runs made;
  return made;
}

testing::CommandOutcome check(const std::string& what) {
  std::string command =
      python() + " '" + COWORD_SOURCE_DIR + "/tests/interop/check_themes.py' " + what;
  for (const fs::path& use : runs().uses) command += " '" + use.string() + "'";
  return testing::runShellCommand(command);
}

constexpr int kNotInstalled = 77;

class ThemesInReaders : public ::testing::TestWithParam<const char*> {};

TEST_P(ThemesInReaders, AgreeWithTheTables) {
  ASSERT_TRUE(runs().error.empty()) << runs().error;
  ASSERT_EQ(runs().uses.size(), 3u);
  const testing::CommandOutcome outcome = check(GetParam());
  if (outcome.status == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs every reader: " << outcome.output;
    GTEST_SKIP() << outcome.output;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The figures, for whoever reads the test's output.
  std::printf("%s", outcome.output.c_str());
}

// "tables": the CSV in the csv module and the GraphML in networkx against the
// tables; "modularity": at least 97 % of the best of python-igraph.
INSTANTIATE_TEST_SUITE_P(Checks, ThemesInReaders, ::testing::Values("tables", "modularity"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace coword
