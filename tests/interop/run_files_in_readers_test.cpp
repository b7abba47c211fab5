// The files of whole program runs, opened with the software their users read
// them with: every result table in dbfread, R's foreign::read.dbf and GDAL's
// ogrinfo; the Pajek files in igraph; the DL files in a strict parser of the DL
// rules; the label file with the delimited copies in PSPP. Each must see what
// our own table reader sees. The readers run in check_readers.py; a test whose
// reader is not installed is skipped, except under CI, whose .ci/run installs
// them all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/trailing_blanks.h"
#include "similarity/display_label.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"
#include "table/table.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

// BB occurs 110,080 times in the second document: as a chi-square figure that
// count is too wide for the 12-wide fields with 6 decimals, so the chi-square
// sum of BB in words.dbf holds asterisks.
void overflowCorpus(const fs::path& folder) {
  testing::writeFileBytes(folder / "words.txt", "alpha\r\nbb\r\ngamma\r\n");
  testing::writeFileBytes(folder / "TEXT1.TXT", "alpha gamma\r\n");
  std::string line = "bb";
  for (int i = 1; i < 453; ++i) line += " bb";  // 1,358 characters: within one line record
  line += "\r\n";
  std::string text;
  for (int i = 0; i < 243; ++i) text += line;
  testing::writeFileBytes(folder / "TEXT2.TXT", text + "gamma bb\r\n");
}

struct Corpus {
  const char* name;
  void (*write)(const fs::path& folder);
  int documents;
  bool ratio;
};

const Corpus kRuns[] = {
    {"sample-yes", testing::copySampleCorpus, 8, true},
    {"sample-no", testing::copySampleCorpus, 8, false},
    {"overflow-yes", overflowCorpus, 2, true},
};

bool allOf(std::string_view text, char c) {
  return text.find_first_not_of(c) == std::string_view::npos;
}

// What our reader finds in a table, in the form check_readers.py compares:
// tab-separated lines "records N", "field NAME TYPE WIDTH DECIMALS" and
// "row ..."; a numeric cell as a number with 17 significant digits, or empty
// where the field holds blanks or asterisks.
struct Dump {
  std::string text;
  std::string problems;  // what our reader itself gets wrong
  int blankCells = 0;
  int asteriskCells = 0;
};

Dump dumpTable(const fs::path& path) {
  Dump dump;
  auto table = Table::open(path.string(), TableAccess::ReadOnly);
  if (!table) {
    dump.problems = "not opened";
    return dump;
  }
  dump.text = "records\t" + std::to_string(table->recordCount()) + "\n";
  for (const Field& field : table->fields()) {
    dump.text += "field\t" + field.name + "\t" + static_cast<char>(field.type) + "\t" +
                 std::to_string(field.width) + "\t" + std::to_string(field.decimals) + "\n";
  }
  for (std::uint32_t n = 1; n <= table->recordCount(); ++n) {
    table->goTo(n);
    if (table->isDeleted()) dump.problems += "record " + std::to_string(n) + " marked deleted\n";
    dump.text += "row";
    for (int f = 0; f < table->fieldCount(); ++f) {
      const std::string_view raw = table->text(f);
      dump.text += '\t';
      if (!table->fields()[f].isNumeric()) {
        const std::string_view shown = withoutTrailingBlanks(raw);
        if (shown.find_first_of("\t\n") != std::string_view::npos) dump.problems += "tab or line end in a text\n";
        dump.text += shown;
        continue;
      }
      const double value = table->number(f).toDouble();
      const bool blank = allOf(raw, ' ');
      const bool asterisks = allOf(raw, '*');
      if (blank || asterisks) {
        dump.blankCells += blank;
        dump.asteriskCells += asterisks;
        if (value != 0) dump.problems += "a cell of blanks or asterisks reads as " + std::to_string(value) + "\n";
        continue;
      }
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", value);
      dump.text += number;
    }
    dump.text += "\n";
  }
  return dump;
}

// The display labels of the words, one a line.
std::string labelsOf(const fs::path& words) {
  auto table = Table::open(words.string(), TableAccess::ReadOnly);
  std::string labels;
  if (!table) return labels;
  const int word = table->findField("WORD");
  for (std::uint32_t n = 1; n <= table->recordCount(); ++n) {
    table->goTo(n);
    labels += displayLabel(table->text(word)) + "\n";
  }
  return labels;
}

int runProgram(const fs::path& folder, const Corpus& corpus) {
  const std::string command = "cd '" + folder.string() + "' && '" + COWORD_BINARY +
                              "' --words words.txt --documents " + std::to_string(corpus.documents) +
                              " --ratio " + (corpus.ratio ? "yes" : "no") +
                              " >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What to check in one run, as check_readers.py reads it from ours/files.
std::vector<std::vector<std::string>> checksOf(const Corpus& corpus) {
  std::vector<std::vector<std::string>> checks;
  for (const char* table : {"matrix.dbf", "coocc.dbf", "cosine.dbf", "words.dbf", "chisq.dbf",
                            "expected.dbf", "tfidf.dbf"}) {
    checks.push_back({"dbf", table});
  }
  checks.push_back({"pajek", "cosine.dat", "cosine.dbf", "matrix.dbf"});
  checks.push_back({"dl", "coocc.dat", "coocc.dbf"});
  // matrix.txt is written before the empty documents leave matrix.dbf; the
  // tf-idf table keeps one record per document.
  checks.push_back({"pspp", "matrix.txt", "matrix.dbf", "tfidf.dbf"});
  if (corpus.ratio) {
    checks.push_back({"dbf", "obsexp.dbf"});
    checks.push_back({"pajek", "cos_oe.dat", "cosine2.dbf", "obsexp.dbf"});
    checks.push_back({"dl", "coocc_oe.dat", "coocc2.dbf"});
    checks.push_back({"pspp", "obsexp.txt", "obsexp.dbf", "obsexp.dbf"});
  }
  return checks;
}

// The runs, made once per test program: each corpus in a folder of its own
// with the program's files and our reading of them under ours/.
struct Runs {
  testing::ScratchDirectory scratch{fs::temp_directory_path(), testing::ScratchDirectory::Entered::No};
  const fs::path& base = scratch.path();
  std::vector<fs::path> folders;
  std::string error;
  int blankCells = 0;
  int asteriskCells = 0;
  std::string ourProblems;

  Runs() {
    for (const Corpus& corpus : kRuns) {
      const fs::path folder = base / corpus.name;
      fs::create_directories(folder / "ours");
      corpus.write(folder);
      if (const int status = runProgram(folder, corpus); status != 0) {
        error += std::string(corpus.name) + ": exit status " + std::to_string(status) + "\n";
        continue;
      }
      std::string files;
      std::set<std::string> tables;
      for (const auto& check : checksOf(corpus)) {
        for (std::size_t i = 0; i < check.size(); ++i) {
          files += (i ? " " : "") + check[i];
          if (check[i].ends_with(".dbf")) tables.insert(check[i]);
        }
        files += "\n";
      }
      testing::writeFileBytes(folder / "ours" / "files", files);
      for (const std::string& table : tables) {
        if (!fs::exists(folder / table)) {
          error += std::string(corpus.name) + ": no " + table + "\n";
          continue;
        }
        const Dump dump = dumpTable(folder / table);
        testing::writeFileBytes(folder / "ours" / (table + ".tsv"), dump.text);
        blankCells += dump.blankCells;
        asteriskCells += dump.asteriskCells;
        if (!dump.problems.empty()) ourProblems += std::string(corpus.name) + "/" + table + ": " + dump.problems;
      }
      testing::writeFileBytes(folder / "ours" / "labels.tsv", labelsOf(folder / "words.dbf"));
      folders.push_back(folder);
    }
  }
};

const Runs& runs() {
  static const Runs made;
  return made;
}

using Outcome = testing::CommandOutcome;

Outcome checkWith(const std::string& reader) {
  std::string command = testing::systemPython() + " '" + COWORD_SOURCE_DIR + "/tests/interop/check_readers.py' " + reader;
  for (const fs::path& folder : runs().folders) command += " '" + folder.string() + "'";
  return testing::runShellCommand(command);
}

// "ok RUN/FILE" for every file of that kind in every run.
std::set<std::string> filesToPass(const std::string& kind) {
  std::set<std::string> files;
  for (const Corpus& corpus : kRuns) {
    for (const auto& check : checksOf(corpus)) {
      if (check[0] == kind) files.insert(std::string("ok ") + corpus.name + "/" + check[1]);
    }
  }
  return files;
}

std::set<std::string> passedFiles(const std::string& output) {
  std::set<std::string> files;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("ok ")) files.insert(line);
  }
  return files;
}

constexpr int kNotInstalled = 77;

class RunFilesInReaders : public ::testing::TestWithParam<const char*> {};

TEST_P(RunFilesInReaders, SeeWhatOurReaderSees) {
  ASSERT_TRUE(runs().error.empty()) << runs().error;
  const std::string reader = GetParam();
  const Outcome outcome = checkWith(reader);
  if (outcome.status == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs every reader: " << outcome.output;
    GTEST_SKIP() << outcome.output;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  const std::string kind = reader == "dbfread" || reader == "r" || reader == "ogrinfo" ? "dbf"
                           : reader == "igraph"                                      ? "pajek"
                                                                                     : reader;
  EXPECT_EQ(passedFiles(outcome.output), filesToPass(kind));
}

INSTANTIATE_TEST_SUITE_P(Readers, RunFilesInReaders,
                         ::testing::Values("dbfread", "r", "ogrinfo", "igraph", "dl", "pspp"),
                         [](const auto& info) { return std::string(info.param); });

// The readers take a field of blanks or asterisks for a missing value; we take
// it for 0. The runs must hold both kinds, or that rule goes unchecked.
TEST(RunFilesInReadersFixture, HoldsBlankAndAsteriskCellsThatWeReadAsZero) {
  ASSERT_TRUE(runs().error.empty()) << runs().error;
  EXPECT_GT(runs().blankCells, 0);
  EXPECT_GT(runs().asteriskCells, 0);
  EXPECT_EQ(runs().ourProblems, "");
}

}  // namespace
}  // namespace coword
