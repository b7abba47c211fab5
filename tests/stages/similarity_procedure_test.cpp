#include "stages/similarity_procedure.h"

#include <gtest/gtest.h>

#include "base/report_channel.h"
#include "base/result_figures.h"
#include "base/run_services.h"
#include "support/recording_console.h"
#include "support/recording_failures.h"
#include "support/scratch_directory.h"
#include "support/stage_settings_of_tables.h"
#include "support/table_files.h"
#include "table/work_areas.h"

namespace coword {
namespace {

using testing::fileBytes;
using testing::storedTexts;
using testing::wordFields;
using testing::writeTable;
using testing::writeWordList;

// A GraphML file's lines from the first node on, without the keys above them.
std::string graphBody(const std::string& file) {
  const std::string bytes = fileBytes(file);
  const std::size_t nodes = bytes.find("    <node");
  return nodes == std::string::npos ? bytes : bytes.substr(nodes);
}

std::string nodeLine(int number, const std::string& label, const std::string& word,
                     const std::string& frequency, int theme = 1) {
  const std::string n = std::to_string(number);
  return "    <node id=\"n" + n + "\"><data key=\"label\">" + label +
         "</data><data key=\"word\">" + word + "</data><data key=\"varname\">v" + n +
         "</data><data key=\"frequency\">" + frequency + "</data><data key=\"theme\">" +
         std::to_string(theme) + "</data></node>\n";
}

std::string edgeLine(int from, int to, const std::string& weight) {
  return "    <edge source=\"n" + std::to_string(from) + "\" target=\"n" + std::to_string(to) +
         "\"><data key=\"weight\">" + weight + "</data></edge>\n";
}

constexpr const char* kGraphEnd = "  </graph>\n</graphml>\n";

// The settings of the tables, with the documents that hold a word as the
// counting hands them on.
StageSettings withDocuments(std::vector<std::int64_t> withWords) {
  StageSettings settings = testing::stageSettingsOfTables();
  settings.documents.withWords = std::move(withWords);
  return settings;
}

std::string padded(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

class SimilarityProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override { reportChannel().reset(); }
  void TearDown() override {
    workAreas().closeAllAreas();
    reportChannel().reset();
  }

  // Figures as the result screen shows them.
  std::vector<std::string> shownFigures(std::size_t i = 0) const {
    const ResultFigures& f = figures.at(i);
    return {figureText(f.meanCosine), figureText(f.meanPositiveCosine), figureText(f.lowerBound),
            figureText(f.upperBound)};
  }

  testing::ScratchDirectory directory;
  testing::RecordingConsole screen;
  std::vector<ResultFigures> figures;
  // The decimals the stage sets come back with the rest.
  const ScopedRunServices services{[this](RunServices& s) {
    s.resultSink = [this](const ResultFigures& f) { figures.push_back(f); };
  }};
};

// Three words in four documents. Column sums 3, 4, 1; sums of squares 5, 10,
// 1; co-occurrences 2 (words 1, 2), 1 (words 1, 3) and 0.
void writeSmallCorpus() {
  writeWordList({"NETWORK", "SCIENCE", "3D"});
  writeTable("matrix.dbf", wordFields(3, 7, 0),
             {{"2", "1", "0"}, {"1", "0", "1"}, {"0", "3", "0"}, {"0", "0", "0"}});
}

TEST_F(SimilarityProcedureTest, CountUseLeavesEveryFile) {
  writeSmallCorpus();
  testing::writeFileBytes("temp7.dbf", "x");
  testing::writeFileBytes("wftemp1.dbf", "x");
  testing::writeFileBytes("temp.txt", "kept");
  testing::writeFileBytes("wftemp.txt", "kept");
  cosineStage(withDocuments({1, 2, 3}));

  const std::string blank10(10, ' ');
  EXPECT_EQ(storedTexts("coocc.dbf"),
            (std::vector<std::vector<std::string>>{{blank10, padded("2", 10), padded("1", 10)},
                                                   {padded("2", 10), blank10, padded("0", 10)},
                                                   {padded("1", 10), padded("0", 10), blank10}}));
  // 2 / sqrt(5 x 10) and 1 / sqrt(5 x 1); the diagonal holds 0.
  EXPECT_EQ(storedTexts("cosine.dbf"),
            (std::vector<std::vector<std::string>>{{"  0.000000", "  0.282843", "  0.447214"},
                                                   {"  0.282843", "  0.000000", "  0.000000"},
                                                   {"  0.447214", "  0.000000", "  0.000000"}}));
  const std::vector<std::vector<std::string>> working = storedTexts("matrix2.dbf");
  ASSERT_EQ(working.size(), 5u);
  EXPECT_EQ(working[0], (std::vector<std::string>{"      2", "      1", "      0"}));
  EXPECT_EQ(working[4], (std::vector<std::string>{"      5", "     10", "      1"}));

  EXPECT_EQ(
      fileBytes("coocc.dat"),
      "\r\nDL\r\nN=3\r\nFORMAT = FULLMATRIX DIAGONAL PRESENT\r\nLABELS:\r\nNetwork\r\nScience\r\n3D"
      "\r\nDATA:\r\n0 2 1 \r\n2 0 0 \r\n1 0 0 \r\n");
  reportChannel().endOfRun();  // the Pajek file stays the print file until the run ends
  EXPECT_EQ(fileBytes("cosine.dat"),
            "\r\n*Vertices 3"
            "\r\n1 \"Network\" 0.0 0.0 0.0  x_fact 1.098612 y_fact 1.098612"
            "\r\n2 \"Science\" 0.0 0.0 0.0  x_fact 1.386294 y_fact 1.386294"
            "\r\n3 \"3D\" 0.0 0.0 0.0  x_fact 0.000000 y_fact 0.000000"
            "\r\n*Matrix \r\n0.000000 0.282843 0.447214 \r\n0.282843 0.000000 0.000000 "
            "\r\n0.447214 0.000000 0.000000 ");
  EXPECT_EQ(fileBytes("labels.sps"),
            "\r\nVariable labels "
            "\r\nv1        'NETWORK                                 '/"
            "\r\nv2        'SCIENCE                                 '/"
            "\r\nv3        '3D                                      '/"
            "\r\n.");
  EXPECT_EQ(fileBytes("matrix.txt"), "2,1,0\r\n1,0,1\r\n0,3,0\r\n0,0,0\r\n");

  // Nodes in word-list order with the column sums; edges for the cells above
  // the diagonal that are not 0, as the tables store them.
  const std::string nodes = nodeLine(1, "Network", "NETWORK", "3") +
                            nodeLine(2, "Science", "SCIENCE", "4") + nodeLine(3, "3D", "3D", "1");
  EXPECT_EQ(graphBody("coocc.graphml"), nodes + edgeLine(1, 2, "2") + edgeLine(1, 3, "1") + kGraphEnd);
  EXPECT_EQ(graphBody("cosine.graphml"),
            nodes + edgeLine(1, 2, "0.282843") + edgeLine(1, 3, "0.447214") + kGraphEnd);
  const std::string picture = fileBytes("cosine.svg");
  EXPECT_NE(picture.find(">Cosine network of 3 words: mean cosine 0.243; Pearson&apos;s r = 0 for "
                         "0.316 &lt; cosine &lt; 0.424</text>"),
            std::string::npos)
      << picture.substr(0, 1200);
  for (const char* label : {">Network</text>", ">Science</text>", ">3D</text>"})
    EXPECT_NE(picture.find(label), std::string::npos) << label;
  // The map beside it: the same words with their frequencies, the picture's
  // title, and no word statistics yet.
  const std::string map = fileBytes("map.html");
  for (const char* word : {R"(["Network","NETWORK","v1","3",)", R"(["Science","SCIENCE","v2","4",)",
                           R"(["3D","3D","v3","1",)", "<title>Cosine network of 3 words: mean cosine 0.243;",
                           R"(id="word-statistics">null<)"})
    EXPECT_NE(map.find(word), std::string::npos) << word;

  // One theme, a star around Network: Science (4) first; no links leave it;
  // density 100 x (0.282843^2 + 0.447214^2) / 3 = 9.33335; a lone theme is at
  // both medians, so above neither.
  EXPECT_EQ(fileBytes("themes.csv"),
            "theme,name,words,frequency,centrality,density,quadrant,members,documents\n"
            "1,Science,3,8,0.0000,9.3334,Emerging or declining themes,Science; Network; 3D,3\n");
  // The fourth document holds no word: no rows, and no record once the CHISQ
  // stage removes it.
  EXPECT_EQ(fileBytes("document_themes.csv"),
            "document,record,theme,name,occurrences,share,dominant\n"
            "1,1,1,Science,3,1.0000,yes\n"
            "2,2,1,Science,2,1.0000,yes\n"
            "3,3,1,Science,3,1.0000,yes\n");
  EXPECT_NE(fileBytes("themes.svg").find(">Strategic diagram of 1 themes of the word counts</text>"),
            std::string::npos);

  // Mean (2 x 0.282843 + 2 x 0.447214) / 6; ratios 3/sqrt(5), 4/sqrt(10), 1:
  // upper pair {1.342, 1.265}, lower pair {1.265, 1}, n = 4.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].analysedTable, "matrix");
  EXPECT_EQ(figures[0].themes, "1, motor: none");
  EXPECT_EQ(shownFigures(), (std::vector<std::string>{"0.243", "0.365", "0.316", "0.424"}));
  EXPECT_EQ(screen.keyWaits(), 1);
  EXPECT_EQ(screen.row(13), "     Pearson's r = 0 for  0.316 < cosine < 0.424");

  EXPECT_FALSE(disk().exists("temp.dbf"));
  EXPECT_EQ(fileBytes("temp7.dbf"), "x");  // the user's: only the run's own tables go
  EXPECT_FALSE(disk().exists("wftemp1.dbf"));
  EXPECT_FALSE(disk().exists("temp.dbf"));
  EXPECT_EQ(fileBytes("temp.txt"), "kept");
  EXPECT_EQ(fileBytes("wftemp.txt"), "kept");

  EXPECT_EQ(decimalsSetting(), 6);
  EXPECT_TRUE(reportChannel().consoleEcho());
  EXPECT_FALSE(reportChannel().printing());
  EXPECT_FALSE(reportChannel().alternate());
  EXPECT_EQ(workAreas().table(1), nullptr);
  EXPECT_EQ(workAreas().table(2), nullptr);
}

// Two topics of four words each, every document about one of them, and one
// word in both: the same tables give the same files, byte for byte, and the
// themes are the topics.
TEST_F(SimilarityProcedureTest, TheSameTablesGiveTheSameThemeFilesTwice) {
  writeWordList({"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"});
  writeTable("matrix.dbf", wordFields(8, 7, 0),
             {{"3", "1", "2", "1", "0", "0", "0", "0"}, {"1", "2", "1", "1", "0", "0", "0", "0"},
              {"2", "1", "1", "2", "0", "0", "0", "1"}, {"0", "0", "0", "0", "2", "1", "1", "1"},
              {"0", "0", "0", "0", "1", "3", "1", "2"}, {"0", "0", "0", "0", "1", "1", "2", "1"}});
  const char* files[] = {"themes.csv", "themes.svg", "cosine.graphml", "coocc.graphml", "cosine.svg"};
  cosineStage(withDocuments({1, 2, 3, 4, 5, 6}));
  std::vector<std::string> first;
  for (const char* name : files) first.push_back(fileBytes(name));
  cosineStage(withDocuments({1, 2, 3, 4, 5, 6}));
  for (std::size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(fileBytes(files[i]), first[i]) << files[i];
  // Frequencies 18 and 18: the theme of A1 comes first. The links between the
  // topics all run through B4, which the third document shares with every A
  // word, so both themes have the same centrality (10 x those squared
  // cosines), and both are at its median; densities are 100 x the squared
  // cosines inside / 4. The figures were worked out from the stored cosines
  // apart from the program. The third document holds words of both themes.
  EXPECT_EQ(first[0].substr(first[0].find('\n') + 1),
            "1,A1,4,18,1.8367,109.8214,Niche themes,A1; A2; A3; A4,3\n"
            "2,B2,4,18,1.8367,95.1750,Emerging or declining themes,B2; B4; B1; B3,4\n");
}

TEST_F(SimilarityProcedureTest, AZeroColumnStopsTheRunAfterItsScreenAndRemovesTheEarlierNetworks) {
  writeWordList({"NETWORK", "SCIENCE", "3D"});
  writeTable("matrix.dbf", wordFields(3, 7, 0), {{"2", "0", "1"}, {"1", "0", "0"}});
  for (const char* name : {"coocc.dat", "coocc.graphml", "cosine.svg", "map.html", "themes.csv"})
    testing::writeFileBytes(name, "from an earlier run");
  testing::writeFileBytes("labels.sps", "not a network file");
  try {
    cosineStage(testing::stageSettingsOfTables({{"SCIENCE", "science & technology"}}));
    FAIL() << "a word in no document must end the run";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 1);
    EXPECT_EQ(std::string(stopped.what()),
              "Error COWORD/1  Words in no document: science & technology (no analysis is "
              "possible with them; leave them out of the word file; the files an earlier run left "
              "of this analysis were removed: coocc.dat, coocc.graphml, cosine.svg, map.html, "
              "themes.csv)");
  }

  EXPECT_EQ(screen.row(16), "     The problem is generated by the variable named V2");
  EXPECT_EQ(screen.keyWaits(), 1);
  EXPECT_TRUE(figures.empty());
  const std::vector<std::vector<std::string>> working = storedTexts("matrix2.dbf");
  ASSERT_EQ(working.size(), 3u);
  EXPECT_EQ(working[2], (std::vector<std::string>{"      5", "       ", "       "}));
  EXPECT_EQ(storedTexts("coocc.dbf"), std::vector<std::vector<std::string>>(
                                          3, std::vector<std::string>(3, std::string(10, ' '))));
  EXPECT_EQ(storedTexts("cosine.dbf").size(), 3u);
  for (const char* name : {"coocc.dat", "coocc.graphml", "cosine.svg", "map.html", "themes.csv",
                           "cosine.dat", "cosine.graphml", "matrix.txt", "themes.svg"})
    EXPECT_FALSE(disk().exists(name)) << name;
  EXPECT_EQ(fileBytes("labels.sps"), "not a network file");
  EXPECT_EQ(workAreas().table(1), nullptr);
}

// The blank records of a wide word list's result tables go out a block at a
// time: a list of 400 words needs two blocks, and every record is there.
TEST_F(SimilarityProcedureTest, AWideListsResultTablesGetABlankRecordPerWord) {
  constexpr std::size_t kWords = 400;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < kWords; ++i) words.push_back(std::string("W").append(std::to_string(i + 1)));
  writeWordList(words);
  std::vector<std::string> counts(kWords, "1");
  counts[kWords - 1] = "0";  // the last column is zero, which stops the use after the blanks
  writeTable("matrix.dbf", wordFields(kWords, 7, 0), {counts, counts});
  EXPECT_THROW(cosineStage(testing::stageSettingsOfTables()), RunStopped);

  EXPECT_EQ(screen.row(16), "     The problem is generated by the variable named V400");
  for (const auto& [table, width] : {std::pair{"coocc.dbf", 10}, std::pair{"cosine.dbf", 10}}) {
    const std::vector<std::vector<std::string>> records = storedTexts(table);
    ASSERT_EQ(records.size(), kWords) << table;
    EXPECT_EQ(records.front(), std::vector<std::string>(kWords, std::string(width, ' '))) << table;
    EXPECT_EQ(records.back(), records.front()) << table;
  }
}

TEST_F(SimilarityProcedureTest, OneWordRunsToTheEndWithZeroFigures) {
  writeWordList({"NETWORK"});
  writeTable("matrix.dbf", wordFields(1, 7, 0), {{"3"}, {"0"}});
  cosineStage(testing::stageSettingsOfTables());
  EXPECT_EQ(storedTexts("coocc.dbf"),
            (std::vector<std::vector<std::string>>{{std::string(10, ' ')}}));
  EXPECT_EQ(storedTexts("cosine.dbf"), (std::vector<std::vector<std::string>>{{"  0.000000"}}));
  EXPECT_EQ(shownFigures(), (std::vector<std::string>{"0.000", "0.000", "0.000", "0.000"}));
}

TEST_F(SimilarityProcedureTest, DisjointAndIdenticalColumns) {
  writeWordList({"A", "B", "C"});
  writeTable("matrix.dbf", wordFields(3, 7, 0),
             {{"2", "0", "2"}, {"1", "0", "1"}, {"0", "4", "0"}});
  cosineStage(testing::stageSettingsOfTables());
  EXPECT_EQ(storedTexts("cosine.dbf"),
            (std::vector<std::vector<std::string>>{{"  0.000000", "  0.000000", "  1.000000"},
                                                   {"  0.000000", "  0.000000", "  0.000000"},
                                                   {"  1.000000", "  0.000000", "  0.000000"}}));
  EXPECT_EQ(shownFigures()[0], "0.333");
  EXPECT_EQ(shownFigures()[1], "1.000");
}

TEST_F(SimilarityProcedureTest, ANormTooWideForItsFieldStillGivesTheCosine) {
  // 3163 x 3163 = 10,004,569 does not fit N(7,0): the field shows asterisks,
  // but the cosine takes the sum of squares that was computed.
  writeWordList({"A", "B"});
  writeTable("matrix.dbf", wordFields(2, 7, 0), {{"3163", "1"}, {"0", "1"}});
  testing::RecordingFailures failures({Decision::Default});
  cosineStage(testing::stageSettingsOfTables());
  ASSERT_EQ(failures.raised().size(), 1u);
  EXPECT_EQ(failureMessage(failures.raised()[0]), "Error TABLES/1021  Data width error: V1");
  EXPECT_EQ(storedTexts("matrix2.dbf").back(), (std::vector<std::string>{"*******", "      2"}));
  // 3163 / sqrt(10,004,569 x 2) = 1 / sqrt(2)
  EXPECT_EQ(storedTexts("cosine.dbf")[0][1], "  0.707107");
}

TEST_F(SimilarityProcedureTest, QuitAtAWidthFailureLeavesTheFieldAsFarAsItGot) {
  writeWordList({"A", "B"});
  writeTable("matrix.dbf", wordFields(2, 7, 0), {{"3163", "1"}, {"0", "1"}});
  testing::RecordingFailures failures({Decision::Break});
  EXPECT_THROW(cosineStage(testing::stageSettingsOfTables()), RunStopped);
  workAreas().closeAllAreas();
  EXPECT_EQ(storedTexts("matrix2.dbf").back(), (std::vector<std::string>{"*******", "       "}));
  EXPECT_FALSE(disk().exists("coocc.dat"));
}

TEST_F(SimilarityProcedureTest, RatioUseWritesItsOwnFilesAndNoLabelFile) {
  writeSmallCorpus();
  cosineStage(testing::stageSettingsOfTables());
  reportChannel().endOfRun();
  std::filesystem::remove("labels.sps");
  writeTable(
      "obsexp.dbf", wordFields(3, 11, 3),
      {{"1.500", "0.500", "0.000"}, {"0.750", "0.000", "2.000"}, {"0.000", "1.250", "0.000"}});
  writeTable("expected.dbf", wordFields(3, 12, 6), {{"1"}, {"1"}, {"1"}, {"1"}});
  // Entered as the ratio routine leaves the areas: three tables, linked.
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("matrix");
  db.selectArea(2);
  db.openTable("expected");
  db.selectArea(3);
  db.openTable("obsexp");
  db.selectArea(1);
  db.setRelation("2");
  db.selectArea(2);
  db.setRelation("3");
  runSimilarityProcedure(SimilarityUse::Ratio, withDocuments({1, 2, 4}));
  reportChannel().endOfRun();

  // 1.5 x 0.5 = 0.75; 0.75 x 2 = 1.5; the squares 2.8125, 1.8125, 4.
  EXPECT_EQ(
      storedTexts("coocc2.dbf")[0],
      (std::vector<std::string>{std::string(13, ' '), padded("0.750", 13), padded("1.500", 13)}));
  EXPECT_EQ(
      storedTexts("obsexp2.dbf").back(),
      (std::vector<std::string>{padded("2.813", 11), padded("1.813", 11), padded("4.000", 11)}));
  EXPECT_EQ(fileBytes("coocc_oe.dat").substr(0, 10), "\r\nDL\r\nN=3\r");
  EXPECT_NE(fileBytes("coocc_oe.dat").find("\r\nDATA:\r\n0.000 0.750 1.500 \r\n"),
            std::string::npos);
  EXPECT_NE(fileBytes("cos_oe.dat")
                .find("\r\n1 \"Network\" 0.0 0.0 0.0  x_fact 0.810930 y_fact 0.810930"),
            std::string::npos);  // ln(2.25)
  EXPECT_EQ(fileBytes("obsexp.txt"),
            "1.500,0.500,0.000\r\n0.750,0.000,2.000\r\n0.000,1.250,0.000\r\n");
  EXPECT_FALSE(disk().exists("labels.sps"));
  // Frequencies are the ratio sums: 2.25, 1.75, 2.
  const std::string nodes = nodeLine(1, "Network", "NETWORK", "2.250") +
                            nodeLine(2, "Science", "SCIENCE", "1.750") +
                            nodeLine(3, "3D", "3D", "2.000");
  EXPECT_EQ(graphBody("coocc_oe.graphml"),
            nodes + edgeLine(1, 2, "0.750") + edgeLine(1, 3, "1.500") + kGraphEnd);
  EXPECT_EQ(graphBody("cos_oe.graphml").substr(0, nodes.size()), nodes);
  EXPECT_NE(fileBytes("cos_oe.svg").find(">Observed/expected cosine network of 3 words: "), std::string::npos);
  EXPECT_NE(fileBytes("map_oe.html").find(R"("sizeName":"Sum of ratios")"), std::string::npos);
  EXPECT_TRUE(fileBytes("themes_oe.csv")
                  .starts_with("theme,name,words,frequency,centrality,density,quadrant,members,documents\n"
                               "1,Network,"));
  // The ratio table holds only the documents with words: its third record is
  // document 4, whose one ratio 1.250 is all its values.
  EXPECT_TRUE(fileBytes("document_themes_oe.csv").starts_with("document,record,theme,name,occurrences,share,dominant\n1,1,"));
  EXPECT_NE(fileBytes("document_themes_oe.csv").find(",1.250,1.0000,yes\n"), std::string::npos);
  EXPECT_EQ(fileBytes("document_themes_oe.csv").find("\n3,"), std::string::npos);
  EXPECT_NE(fileBytes("document_themes_oe.csv").find("\n4,3,"), std::string::npos);
  EXPECT_NE(fileBytes("themes_oe.svg").find("themes of the observed/expected ratios</text>"),
            std::string::npos);
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[1].analysedTable, "obsexp");
}

TEST_F(SimilarityProcedureTest, AnEmptyWordListEndsTheRunAtTheFirstStep) {
  writeWordList({});
  writeTable("matrix.dbf", {}, {{}, {}});
  testing::RecordingFailures failures({Decision::Default});
  EXPECT_THROW(cosineStage(testing::stageSettingsOfTables()), RunStopped);
  ASSERT_GE(failures.raised().size(), 2u);
  EXPECT_EQ(failureMessage(failures.raised()[0]), "Error TABLES/1001  Open error: temp.dbf");
  EXPECT_EQ(failures.raised()[0].systemCode, 2);
  EXPECT_EQ(failures.raised().back().genericCode, kWorkareaNotInUse);
  EXPECT_FALSE(disk().exists("coocc.dat"));
}

}  // namespace
}  // namespace coword
