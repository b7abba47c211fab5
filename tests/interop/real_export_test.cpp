// A real export from start to end: the PubMed file that Debian's rbibutils
// ships (75 records), read where the package installs it, prepared and then
// analysed with the ratio routine. The same records converted by rbibutils
// and bibutils into RIS, Web of Science and BibTeX must give the same
// documents: byte for byte from RIS and Web of Science, and as the analysis
// reads them from BibTeX, since bibutils' BibTeX writer turns straight quotes
// into `` and '' and a zero-width space into \null, which no reader can take
// back. The prepared folder then goes through themes over time. Skipped
// where the packages are missing, except under CI, whose
// .ci/run installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "corpus/line_preparation.h"
#include "corpus/term_normalization.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing::runShellCommand;

const char* const kPubMedFile = "/usr/lib/R/site-library/rbibutils/bib/pubmed-balloongui-set.nbib";

std::string quoted(const fs::path& path) {
  std::string text = "'";
  text += path.string();
  return text += "'";
}

bool toolsMissing(std::string& which) {
  if (!fs::exists(kPubMedFile)) which = kPubMedFile;
  for (const char* tool : {"Rscript", "xml2ris", "xml2isi", "xml2bib"}) {
    if (runShellCommand(std::string("command -v ") + tool).status != 0) which = tool;
  }
  return !which.empty();
}

// A document as the analysis reads it: each line prepared and normalised.
std::string asTheAnalysisReads(const std::string& document) {
  DocumentLinePreparation preparation;
  std::string read;
  std::size_t start = 0;
  while (start < document.size()) {
    std::size_t end = document.find("\r\n", start);
    if (end == std::string::npos) end = document.size();
    read += normalizeTerm(preparation.prepared(std::string_view(document).substr(start, end - start)));
    read += '\n';
    start = end + 2;
  }
  return read;
}

// The documents a prepare of `exportFile` into `folder` writes, by name.
std::map<std::string, std::string> preparedDocuments(const fs::path& exportFile, const fs::path& folder,
                                                     std::string& report) {
  const testing::CommandOutcome prepared = runShellCommand(
      std::string(COWORD_BINARY) + " prepare --into " + quoted(folder) + " " + quoted(exportFile));
  report = prepared.output;
  std::map<std::string, std::string> documents;
  if (prepared.status != 0) return documents;
  for (const auto& [name, bytes] : testing::folderFiles(folder)) {
    if (name.starts_with("text")) documents[name] = bytes;
  }
  return documents;
}

TEST(RealExport, ThePubMedFilePreparesAndItsAnalysisRunsToTheEnd) {
  std::string missing;
  if (toolsMissing(missing)) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs rbibutils and bibutils: " << missing;
    GTEST_SKIP() << missing << " is not installed";
  }
  testing::ScratchDirectory scratch;
  std::string report;
  const auto documents = preparedDocuments(kPubMedFile, scratch.path() / "pubmed", report);
  ASSERT_FALSE(documents.empty()) << report;
  EXPECT_NE(report.find("PubMed, 75 records"), std::string::npos) << report;
  EXPECT_EQ(documents.size(), 75u) << report;

  const testing::CommandOutcome analysed = runShellCommand(
      "cd " + quoted(scratch.path() / "pubmed") + " && " + COWORD_BINARY +
      " --words words.txt --documents 75 --ratio yes");
  EXPECT_EQ(analysed.status, 0) << analysed.output;
  EXPECT_NE(analysed.output.find("matrix mean cosine: "), std::string::npos) << analysed.output;

  // Themes over time in the same folder: three periods of about 25 records.
  const testing::CommandOutcome evolved = runShellCommand(
      "cd " + quoted(scratch.path() / "pubmed") + " && " + COWORD_BINARY +
      " evolution --words words.txt --periods 3 </dev/null");
  EXPECT_EQ(evolved.status, 0) << evolved.output;
  const std::string evolution = testing::fileBytes((scratch.path() / "pubmed" / "evolution.csv").string());
  EXPECT_TRUE(evolution.starts_with("period_from,theme_from,")) << evolution;
  EXPECT_GE(std::count(evolution.begin(), evolution.end(), '\n'), 2) << "no row:\n" << evolution << evolved.output;

  // The same records through rbibutils' reader into its XML, then out
  // through bibutils' writers.
  const fs::path xml = scratch.path() / "records.xml";
  const testing::CommandOutcome converted = runShellCommand(
      "Rscript -e 'rbibutils::bibConvert(\"" + std::string(kPubMedFile) + "\", \"" + xml.string() +
      "\", informat = \"nbib\", outformat = \"xml\")' >/dev/null");
  ASSERT_EQ(converted.status, 0) << converted.output;
  for (const char* writer : {"xml2ris", "xml2isi", "xml2bib"}) {
    const fs::path exportFile = scratch.path() / (std::string(writer) + ".export");
    ASSERT_EQ(runShellCommand(std::string(writer) + " " + quoted(xml) + " > " + quoted(exportFile) +
                              " 2>/dev/null").status, 0);
    std::string convertedReport;
    const auto same = preparedDocuments(exportFile, scratch.path() / writer, convertedReport);
    EXPECT_EQ(same.size(), documents.size()) << writer << ":\n" << convertedReport;
    for (const auto& [name, bytes] : documents) {
      const auto found = same.find(name);
      ASSERT_NE(found, same.end()) << writer << " wrote no " << name;
      if (std::string(writer) == "xml2bib") {
        EXPECT_EQ(asTheAnalysisReads(found->second), asTheAnalysisReads(bytes)) << writer << ", " << name;
      } else {
        EXPECT_EQ(found->second, bytes) << writer << ", " << name;
      }
    }
  }
}

}  // namespace
}  // namespace coword
