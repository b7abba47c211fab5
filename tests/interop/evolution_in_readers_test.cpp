// Themes over time read back the way their users read them:
// check_evolution.py recomputes every row of evolution.csv from the periods'
// themes.csv (csv module), matrix.dbf and words.dbf (dbfread) and
// cosine.graphml, on a small prepared corpus of three periods whose themes
// share words unevenly, with phrases, plurals and words repeated within
// documents. Skipped when dbfread is not installed, except under CI, which
// installs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr int kNotInstalled = 77;

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Document {
  const char* year;
  const char* text;
};

// Citation studies and farming, their words changing places: mapping goes
// from the citation words to soil and drought in 2003-2004 and to
// co-citation alone in 2005-2006, where network analysis joins bibliometrics
// and journals and drought the farming words.
const Document kDocuments[] = {
    {"2001", "Bibliometrics of journals.\nCo-citation of journals, journal rankings.\n"},
    {"2001", "Co-citation and bibliometrics, mapping.\n"},
    {"2002", "Journal mapping and bibliometrics.\n"},
    {"2002", "Soil and irrigation; crop yield of the soil.\n"},
    {"2002", "Irrigation, irrigation and crop yields.\n"},
    {"2002", "Soil.\n"},
    {"2003", "Co-citation of journals; bibliometrics.\n"},
    {"2003", "Journal bibliometrics.\n"},
    {"2003", "Soil mapping under drought.\n"},
    {"2004", "Drought mapping, mapping soil.\n"},
    {"2004", "Irrigation and crop yield.\n"},
    {"2004", "Crop yield, crop yield, irrigation.\n"},
    {"2005", "Network analysis of journals and bibliometrics.\n"},
    {"2005", "Bibliometrics, network analysis.\n"},
    {"2006", "Co-citation mapping.\n"},
    {"2006", "Mapping co-citation, co-citation.\n"},
    {"2006", "Drought, irrigation, soil and crop yield.\n"},
    {"2006", "Soil and drought.\n"},
};

void writePreparedCorpus(const fs::path& folder) {
  writeText(folder / "words.txt",
            "bibliometrics\nco-citation\njournal\nmapping\nsoil\nirrigation\ncrop yield\ndrought\nnetwork analysis\n");
  std::string table = "document,file,year,title,authors,source,doi,database,record_id,export_file,export_record\n";
  for (std::size_t k = 1; k <= std::size(kDocuments); ++k) {
    const std::string name = "text" + std::to_string(k) + ".txt";
    writeText(folder / name, kDocuments[k - 1].text);
    table += std::to_string(k) + "," + name + "," + kDocuments[k - 1].year + ",\"Study " + std::to_string(k) +
             ", part one\",\"Doe, J.\",Journal,,scopus,S" + std::to_string(k) + ",scopus.csv," +
             std::to_string(k) + "\n";
  }
  writeText(folder / "documents.csv", table);
}

TEST(EvolutionInReaders, EveryRowAgreesWithThePeriodsTables) {
  testing::ScratchDirectory scratch{fs::temp_directory_path(), testing::ScratchDirectory::Entered::No};
  const fs::path folder = scratch.path() / "prepared";
  fs::create_directories(folder);
  writePreparedCorpus(folder);
  const testing::CommandOutcome run = testing::runShellCommand(
      "cd '" + folder.string() + "' && '" + COWORD_BINARY +
      "' evolution --words words.txt --periods 2001-2002,2003-2004,2005-2006 </dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  const testing::CommandOutcome outcome = testing::runShellCommand(
      testing::systemPython() + " '" + COWORD_SOURCE_DIR + "/tests/interop/check_evolution.py' '" +
      folder.string() + "'");
  if (outcome.status == kNotInstalled) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs every reader: " << outcome.output;
    GTEST_SKIP() << outcome.output;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.output << "\nthe run said:\n" << run.output;
  EXPECT_NE(outcome.output.find("ok evolution.csv: "), std::string::npos) << outcome.output;
  // Links there must be, or the check compared nothing.
  EXPECT_EQ(outcome.output.find("ok evolution.csv: 0 rows"), std::string::npos) << outcome.output;
  std::printf("%s", outcome.output.c_str());
}

}  // namespace
}  // namespace coword
