// The document-theme tables of whole runs against the runs' dBase tables read
// in dbfread: check_document_themes.py computes every document's occurrences
// per theme anew from matrix.dbf (and obsexp.dbf), words.dbf and the members
// of themes.csv, on the sample corpus and on a small prepared corpus whose
// documents.csv the test writes. Skipped when dbfread is not installed,
// except under CI, which installs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr int kNotInstalled = 77;

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Six documents of a prepared corpus; document 3 holds none of the words and
// document 6 is not in documents.csv. Titles with commas, quotes, a line end
// and a formula's first character; document 2 without a year.
void writePreparedCorpus(const fs::path& folder) {
  writeText(folder / "words.txt", "bibliometrics\nco-citation\njournal\nsoil\nirrigation\ncrop yield\n");
  writeText(folder / "text1.txt", "Bibliometrics of journal co-citation.\nJournal journal.\n");
  writeText(folder / "text2.txt", "Soil and irrigation; crop yield of soil.\n");
  writeText(folder / "text3.txt", "Nothing listed here.\n");
  writeText(folder / "text4.txt", "Co-citation and bibliometrics, then irrigation.\n");
  writeText(folder / "text5.txt", "Crop yield, crop yield, soil, journal.\n");
  writeText(folder / "text6.txt", "Bibliometrics.\nSoil.\n");
  writeText(folder / "documents.csv",
            "document,file,year,title,authors,source,doi,database,record_id,export_file,export_record\n"
            "1,text1.txt,2011,\"Citation maps, \"\"a review\"\"\",\"Doe, J.\",Scientometrics,10.1/x,openalex,W1,w.json,1\n"
            "2,text2.txt,,\"Soil\nand water\",Roe,Agron. J.,,scopus,S2,s.csv,4\n"
            "3,text3.txt,2003,Empty of terms,,,,scopus,S3,s.csv,5\n"
            "4,text4.txt,2014,'=Formula-like title,,,,wos,A4,r.txt,1\n"
            "5,text5.txt,2015,'-Dash first,,,,wos,A5,r.txt,2\n");
}

struct Corpus {
  const char* name;
  int documents;
  const char* withWords;  // the documents that hold any word
  void (*make)(const fs::path&);
};

void copySample(const fs::path& folder) { testing::copySampleCorpus(folder); }

class DocumentThemesInReaders : public ::testing::TestWithParam<Corpus> {};

TEST_P(DocumentThemesInReaders, AgreeWithTheOccurrenceTables) {
  const Corpus& corpus = GetParam();
  testing::ScratchDirectory scratch{fs::temp_directory_path(), testing::ScratchDirectory::Entered::No};
  const fs::path folder = scratch.path() / corpus.name;
  fs::create_directories(folder);
  corpus.make(folder);
  const testing::CommandOutcome run = testing::runShellCommand(
      "cd '" + folder.string() + "' && '" + COWORD_BINARY + "' --words words.txt --documents " +
      std::to_string(corpus.documents) + " --ratio yes >out.txt 2>err.txt </dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  const testing::CommandOutcome outcome = testing::runShellCommand(
      testing::systemPython() + " '" + COWORD_SOURCE_DIR + "/tests/interop/check_document_themes.py' '" +
      folder.string() + "' " + corpus.withWords);
  if (outcome.status == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs every reader: " << outcome.output;
    GTEST_SKIP() << outcome.output;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("ok document_themes.csv"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("ok document_themes_oe.csv"), std::string::npos) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(Corpora, DocumentThemesInReaders,
                         ::testing::Values(Corpus{"sample", 8, "1,2,3,4,5,6,8", copySample},
                                           Corpus{"prepared", 6, "1,2,4,5,6", writePreparedCorpus}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coword
