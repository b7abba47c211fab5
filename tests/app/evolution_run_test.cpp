// `coword evolution` as a user runs it, on a corpus planned so that the
// answer is known. Each document holds the words of one group only, so each
// group is a component of the cosine network and hence one theme:
//   2001-2002: A = alpha bravo charlie delta (3 documents of all four),
//              B = echo foxtrot golf (2 of all three, 2 of golf alone),
//              C = hotel india (3 of both);
//   2003-2004: A1 = alpha bravo (3 of both),
//              A2 = charlie delta kilo (2 of all three, 3 of kilo alone),
//              BC = echo foxtrot hotel india (2 of all four).
// A splits into A1 and A2, B and C merge into BC, golf vanishes (no document
// of 2003-2004 holds it) and kilo is new. A document without a year belongs
// to no period.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/csv_rows.h"
#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::runWithPipes;

struct PlannedDocument {
  const char* year;
  const char* text;
};

// Periods interleaved in document order, so that a period folder's
// documents are renumbered.
const PlannedDocument kDocuments[] = {
    {"2001", "alpha bravo charlie delta\n"},
    {"2003", "alpha bravo\n"},
    {"2001", "alpha bravo\ncharlie delta\n"},
    {"2004", "charlie delta kilo\n"},
    {"2001", "delta charlie bravo alpha\n"},
    {"2003", "alpha bravo\n"},
    {"2002", "echo foxtrot golf\n"},
    {"2004", "kilo charlie delta\n"},
    {"2002", "golf echo foxtrot\n"},
    {"2003", "kilo\n"},
    {"2001", "golf\n"},
    {"2004", "kilo\n"},
    {"2002", "golf\n"},
    {"", "alpha bravo echo\n"},
    {"2003", "kilo\n"},
    {"2001", "hotel india\n"},
    {"2004", "bravo alpha\n"},
    {"2002", "india hotel\n"},
    {"2003", "echo foxtrot hotel india\n"},
    {"2002", "hotel\nindia\n"},
    {"2004", "india hotel foxtrot echo\n"},
};

const char* const kWordFile = "alpha\nbravo\ncharlie\ndelta\necho\nfoxtrot\ngolf\nhotel\nindia\nkilo\n";

std::string documentName(std::size_t k) { return "text" + std::to_string(k) + ".txt"; }

// The corpus as coword prepare leaves it: documents, documents.csv, words.txt.
void writePlannedCorpus() {
  std::string table = "document,file,year,title,authors,source,doi,database,record_id,export_file,export_record\n";
  for (std::size_t k = 1; k <= std::size(kDocuments); ++k) {
    testing::writeFileBytes(documentName(k), kDocuments[k - 1].text);
    table += std::to_string(k) + "," + documentName(k) + "," + kDocuments[k - 1].year + ",Title " +
             std::to_string(k) + ",Author,Journal,,PubMed,PMID" + std::to_string(k) + ",export.nbib," +
             std::to_string(k) + "\n";
  }
  testing::writeFileBytes("documents.csv", table);
  testing::writeFileBytes("words.txt", kWordFile);
}

// The rows of a comma-separated file, header first.
std::vector<CsvRow> rowsOf(const std::string& path) {
  const CsvRows read = csvRows(testing::fileBytes(path));
  EXPECT_FALSE(read.fault) << path << ": " << *read.fault;
  return read.rows;
}

struct PeriodTheme {
  std::string name, quadrant, members;
};

// A period's themes.csv: each theme's name, quadrant and members by number.
std::map<std::string, PeriodTheme> themesOf(const std::string& folder) {
  std::map<std::string, PeriodTheme> themes;
  const std::vector<CsvRow> rows = rowsOf(folder + "/themes.csv");
  for (std::size_t r = 1; r < rows.size(); ++r) themes[rows[r][0]] = {rows[r][1], rows[r][6], rows[r][7]};
  return themes;
}

std::string sortedMembers(const std::string& members) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= members.size();) {
    std::size_t end = members.find("; ", at);
    if (end == std::string::npos) end = members.size();
    words.push_back(members.substr(at, end - at));
    at = end + 2;
  }
  std::sort(words.begin(), words.end());
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

using EvolutionRun = testing::ScratchDirectoryTest;

TEST_F(EvolutionRun, SplitMergeAndVanishComeOutAsPlanned) {
  writePlannedCorpus();
  const std::map<std::string, std::string> before = testing::folderFiles(".");
  const Finished run = runWithPipes({"evolution", "--words", "words.txt", "--periods", "2001-2002,2003-2004"}, "");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");

  // The themes each period's run found, numbered by frequency (the sum of
  // their words' occurrences), largest first:
  //   2001-2002: A 3×4 = 12, B 2+2+4 = 8, C 3+3 = 6;
  //   2003-2004: A2 2+2+5 = 9, BC 2×4 = 8, A1 3+3 = 6.
  const auto first = themesOf("period-2001-2002");
  const auto second = themesOf("period-2003-2004");
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(sortedMembers(first.at("1").members), "alpha bravo charlie delta");
  EXPECT_EQ(sortedMembers(first.at("2").members), "echo foxtrot golf");
  EXPECT_EQ(sortedMembers(first.at("3").members), "hotel india");
  EXPECT_EQ(sortedMembers(second.at("1").members), "charlie delta kilo");
  EXPECT_EQ(sortedMembers(second.at("2").members), "echo foxtrot hotel india");
  EXPECT_EQ(sortedMembers(second.at("3").members), "alpha bravo");
  // No theme is tied to another, so every centrality is 0, none above the
  // median. Density = 100 × the sum of the squared cosines inside / words:
  //   A 100×6/4 = 150, B 100×(1 + 0.5 + 0.5)/3 = 66.7 (cos echo-golf =
  //   2/√(2×4)), C 100×1/2 = 50; median 66.7: A niche, B and C emerging;
  //   A2 100×(1 + 0.4 + 0.4)/3 = 60 (cos charlie-kilo = 2/√(2×5)), BC 150,
  //   A1 50; median 60: BC niche, A2 and A1 emerging.
  const std::string niche = "Niche themes", emerging = "Emerging or declining themes";
  EXPECT_EQ(first.at("1").quadrant, niche);
  EXPECT_EQ(first.at("2").quadrant, emerging);
  EXPECT_EQ(first.at("3").quadrant, emerging);
  EXPECT_EQ(second.at("1").quadrant, emerging);
  EXPECT_EQ(second.at("2").quadrant, niche);
  EXPECT_EQ(second.at("3").quadrant, emerging);

  // Inclusion = shared words / words of the smaller theme; the weighted one
  // counts occurrences in the smaller theme's own period:
  //   A-A2:  2 shared, A2 smaller (3 < 4): 2/3; (2+2)/(2+2+5) = 0.4444
  //   A-A1:  2 shared, A1 smaller: 2/2; (3+3)/(3+3) = 1
  //   B-BC:  2 shared, B smaller (3 < 4), in 2001-2002: 2/3; (2+2)/(2+2+4) = 0.5
  //   C-BC:  2 shared, C smaller: 2/2; (3+3)/(3+3) = 1
  struct Row {
    const char* themeFrom;
    const char* themeTo;
    const char* inclusion;
    const char* weighted;
  };
  const Row expected[] = {{"1", "1", "0.6667", "0.4444"},
                          {"1", "3", "1.0000", "1.0000"},
                          {"2", "2", "0.6667", "0.5000"},
                          {"3", "2", "1.0000", "1.0000"}};
  const std::vector<CsvRow> rows = rowsOf("evolution.csv");
  ASSERT_EQ(rows.size(), 1 + std::size(expected));
  EXPECT_EQ(rows[0], (CsvRow{"period_from", "theme_from", "name_from", "quadrant_from", "period_to", "theme_to",
                             "name_to", "quadrant_to", "shared_words", "inclusion", "weighted_inclusion"}));
  for (std::size_t r = 0; r < std::size(expected); ++r) {
    const PeriodTheme& from = first.at(expected[r].themeFrom);
    const PeriodTheme& to = second.at(expected[r].themeTo);
    EXPECT_EQ(rows[r + 1], (CsvRow{"2001-2002", expected[r].themeFrom, from.name, from.quadrant, "2003-2004",
                                   expected[r].themeTo, to.name, to.quadrant, "2", expected[r].inclusion,
                                   expected[r].weighted}))
        << "row " << r + 1;
  }

  // What it says: a line per period, with the word it lacks, then each
  // earlier theme's strongest link (A: to A1, its inclusion 1 over 0.67).
  const std::string expectedOut =
      "2001-2002: 10 documents, themes: 3, motor: none; 1 words in no document of the period left out: kilo\n"
      "2003-2004: 10 documents, themes: 3, motor: none; 1 words in no document of the period left out: golf\n"
      "1 documents without a year in any period\n"
      "2001-2002 theme 1 " + first.at("1").name + " -> 2003-2004 theme 3 " + second.at("3").name +
      " (inclusion 1.00, weighted 1.00)\n"
      "2001-2002 theme 2 " + first.at("2").name + " -> 2003-2004 theme 2 " + second.at("2").name +
      " (inclusion 0.67, weighted 0.50)\n"
      "2001-2002 theme 3 " + first.at("3").name + " -> 2003-2004 theme 2 " + second.at("2").name +
      " (inclusion 1.00, weighted 1.00)\n"
      "Written: evolution.csv, evolution.svg, evolution_quadrants.svg\n";
  EXPECT_EQ(run.out, expectedOut);

  // Each period's word file keeps the lines of its words, CR LF ended.
  EXPECT_EQ(testing::fileBytes("period-2001-2002/words.txt"),
            "alpha\r\nbravo\r\ncharlie\r\ndelta\r\necho\r\nfoxtrot\r\ngolf\r\nhotel\r\nindia\r\n");
  EXPECT_EQ(testing::fileBytes("period-2003-2004/words.txt"),
            "alpha\r\nbravo\r\ncharlie\r\ndelta\r\necho\r\nfoxtrot\r\nhotel\r\nindia\r\nkilo\r\n");

  // The period folders hold their documents in document order as text1 ...
  // textN; the originals and the rest of the folder are as they were.
  for (const auto& [folder, years] : {std::pair<std::string, std::string>{"period-2001-2002", "20012002"},
                                      std::pair<std::string, std::string>{"period-2003-2004", "20032004"}}) {
    std::size_t j = 0;
    for (const PlannedDocument& document : kDocuments) {
      const std::string year = document.year;
      if (year.empty() || (year != years.substr(0, 4) && year != years.substr(4))) continue;
      EXPECT_EQ(testing::fileBytes(folder + "/" + documentName(++j)), document.text) << folder << " " << j;
    }
    EXPECT_EQ(j, 10u);
    EXPECT_FALSE(fs::exists(folder + "/" + documentName(j + 1))) << folder;
  }
  for (const auto& [name, bytes] : before) EXPECT_EQ(testing::fileBytes(name), bytes) << name;
  for (const char* written : {"evolution.csv", "evolution.svg", "evolution_quadrants.svg"}) {
    EXPECT_TRUE(fs::is_regular_file(written)) << written;
  }
  // Each period's map leads to its neighbour.
  EXPECT_NE(testing::fileBytes("period-2001-2002/map.html").find("<a href=\"../period-2003-2004/map.html\">next: 2003-2004</a>"),
            std::string::npos);
  EXPECT_NE(testing::fileBytes("period-2003-2004/map.html").find("<a href=\"../period-2001-2002/map.html\">previous: 2001-2002</a>"),
            std::string::npos);
}

TEST_F(EvolutionRun, ANumberOfPeriodsCutsTheYearsIntoEqualShares) {
  writePlannedCorpus();
  // 20 documents with a year, 5 each in 2001, 2002, 2003 and 2004: two
  // periods of 10 end at 2002.
  const Finished run = runWithPipes({"evolution", "--words", "words.txt", "--periods", "2"}, "");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("2001-2002: 10 documents, themes: 3"), 0u) << run.out;
  EXPECT_NE(run.out.find("\n2003-2004: 10 documents, themes: 3"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists("period-2001-2002/themes.csv"));
  EXPECT_TRUE(fs::exists("period-2003-2004/themes.csv"));
  EXPECT_EQ(rowsOf("evolution.csv").size(), 5u);
}

TEST_F(EvolutionRun, WithoutDocumentsCsvItSaysWhatIsMissingAndFails) {
  writePlannedCorpus();
  fs::remove("documents.csv");
  const Finished run = runWithPipes({"evolution", "--words", "words.txt", "--periods", "2001-2002,2003-2004"}, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("documents.csv cannot be read"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("coword prepare"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists("evolution.csv"));
  EXPECT_FALSE(fs::exists("period-2001-2002"));
}

TEST_F(EvolutionRun, UsageErrorsEndWithStatusTwoAndTouchNothing) {
  writePlannedCorpus();
  const std::vector<std::vector<std::string>> lines = {
      {"evolution", "--periods", "2001-2002,2003-2004"},
      {"evolution", "--words", "words.txt", "--periods", "2003-2004,2001-2002"},
      {"evolution", "--words", "words.txt", "--periods", "1"},
      {"evolution", "--words", "words.txt", "--ratio", "maybe"},
      {"evolution", "--words", "words.txt", "--resolution", "0"},
      {"evolution", "--words", "words.txt", "--colour"},
  };
  for (const auto& line : lines) {
    const Finished run = runWithPipes(line, "");
    EXPECT_EQ(run.status, 2) << line.back();
    EXPECT_EQ(run.out, "") << line.back();
    EXPECT_NE(run.err.find("Try 'coword evolution --help'."), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists("evolution.csv"));
  EXPECT_FALSE(fs::exists("period-2001-2002"));
}

// Whether the process has a child now (a period's run).
bool hasChild(pid_t pid) {
  const std::string children = testing::fileBytes("/proc/" + std::to_string(pid) + "/task/" +
                                                  std::to_string(pid) + "/children");
  return children.find_first_not_of(' ') != std::string::npos;
}

// A stop signal sent to the evolution alone (kill PID, not the terminal's
// whole group) goes on to the period's run: the run stops as scripted runs
// stop, no later period is started, no evolution file is written, and the
// status is the signal's.
TEST_F(EvolutionRun, AStopSignalToItStopsThePeriodsRunAndWhatFollows) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    writePlannedCorpus();
    bool sent = false;
    const Finished run = runWithPipes({"evolution", "--words", "words.txt", "--periods", "2001-2002,2003-2004"},
                                      "", [&](pid_t pid) {
                                        if (!sent && hasChild(pid)) {
                                          ::kill(pid, signal);
                                          sent = true;
                                        }
                                        return sent;
                                      });
    ASSERT_TRUE(sent);
    EXPECT_EQ(run.status, 128 + signal) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(" was stopped\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists("evolution.csv"));
    EXPECT_FALSE(fs::exists("evolution.svg"));
    // Stopped during the first period's run, or (when that run ended first)
    // before the second's.
    EXPECT_FALSE(fs::exists("period-2003-2004/themes.csv"));
    for (const char* folder : {"period-2001-2002", "period-2003-2004"}) {
      EXPECT_FALSE(fs::exists(std::string(folder) + "/temp.dbf")) << folder;
    }
  }
}

}  // namespace
}  // namespace coword
