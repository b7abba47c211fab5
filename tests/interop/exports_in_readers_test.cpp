// The fixture exports read by readers that are not ours: bibutils for Web of
// Science's plain text, RIS and BibTeX, biopython's Bio.Medline for PubMed,
// and Python's own csv and json for Scopus, Web of Science's tab-delimited
// export and OpenAlex. Each must find the titles, abstracts, years and DOIs
// we find. The readers run in check_exports.py; a test whose reader is not
// installed is skipped, except under CI, which installs them all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/export_records.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr int kNotInstalled = 77;

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// Our reading of an export as check_exports.py reads it.
std::string dumpOf(const std::vector<ExportRecord>& records) {
  std::string dump = "[\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ExportRecord& record = records[i];
    dump += "{\"title\": " + jsonString(record.title) +
            ", \"abstract\": " + jsonString(record.abstract) +
            ", \"year\": " + jsonString(record.year) + ", \"doi\": " + jsonString(record.doi) +
            "}" + (i + 1 < records.size() ? ",\n" : "\n");
  }
  return dump + "]\n";
}

struct ExportCheck {
  const char* reader;
  const char* file;  // under tests/prepare/fixtures/, or an absolute path
};

const ExportCheck kChecks[] = {
    {"isi2xml", "wos_plain.txt"},
    {"wos-tab", "wos_tab_utf16.txt"},
    {"scopus-csv", "scopus.csv"},
    {"ris2xml", "records.ris"},
    {"medline", "records.nbib"},
    {"medline", "/usr/lib/R/site-library/rbibutils/bib/pubmed-balloongui-set.nbib"},
    {"bib2xml", "scopus.bib"},
    {"bib2xml", "wos.bib"},
    {"openalex", "openalex_page.json"},
    {"openalex", "openalex_works.jsonl"},
};

class ExportsInReaders : public ::testing::TestWithParam<ExportCheck> {};

void skipOrFail(const std::string& why) {
  if (std::getenv("CI") != nullptr) FAIL() << "CI installs every reader and file: " << why;
  GTEST_SKIP() << why;
}

TEST_P(ExportsInReaders, FindWhatOurReaderFinds) {
  const ExportCheck& check = GetParam();
  const std::string path = check.file[0] == '/' ? check.file : testing::fixturePath(check.file);
  if (!fs::exists(path)) return skipOrFail(path + " is missing");
  const testing::ReadExport read = testing::readAllOf(testing::fileBytes(path));
  ASSERT_TRUE(read.reading.format.has_value()) << read.reading.refusal;
  ASSERT_FALSE(read.records.empty());
  const testing::ScratchDirectory scratch(fs::temp_directory_path(),
                                          testing::ScratchDirectory::Entered::No);
  const fs::path ours = scratch.path() / "ours.json";
  testing::writeFileBytes(ours.string(), dumpOf(read.records));
  const testing::CommandOutcome outcome = testing::runShellCommand(
      testing::systemPython() + " '" + COWORD_SOURCE_DIR + "/tests/interop/check_exports.py' " +
      check.reader + " '" + path + "' '" + ours.string() + "'");
  if (outcome.status == kNotInstalled) return skipOrFail(outcome.output);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "ok " + fs::path(path).filename().string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportsInReaders, ::testing::ValuesIn(kChecks),
                         [](const auto& info) {
                           std::string name = std::string(info.param.reader) + "_" +
                                              fs::path(info.param.file).filename().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace coword
