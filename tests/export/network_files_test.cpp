/*
 * Each test writes a word list and dBASE tables through the test support, calls one network file
 * writer and compares the whole output byte for byte. The fixture resets the report channel and
 * sets six decimals before each test, and closes all work areas afterwards. finishFiles must run
 * before any bytes are read, since it closes the areas and ends the run. Every line in the output
 * starts with a CR LF pair.
 */
#include <gtest/gtest.h>

#include "base/report_channel.h"
#include "export/dl_file.h"
#include "export/label_file.h"
#include "export/pajek_file.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"
#include "table/work_areas.h"

namespace coword {
namespace {

using testing::fileBytes;
using testing::wordFields;
using testing::writeTable;
using testing::writeWordList;

class NetworkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reportChannel().reset();
    // Pajek sizes are written with this many decimals; TearDown sets it back to 2.
    setDecimalsSetting(6);
  }
  void TearDown() override {
    workAreas().closeAllAreas();
    reportChannel().reset();
    setDecimalsSetting(2);
  }
  // Closes the files so that their bytes are all on disk.
  void finishFiles() {
    // Areas are closed before the run ends, so every writer's buffer reaches disk.
    workAreas().closeAllAreas();
    reportChannel().endOfRun();
  }

  testing::ScratchDirectory directory;
};

TEST_F(NetworkFilesTest, DlFileOfThreeWords) {
  writeWordList({"NETWORK", "SCIENCE", "3D"});
  // Blank diagonal cells are written as 0.
  writeTable("coocc.dbf", wordFields(3, 10, 0), {{"", "4", "1"}, {"4", "", "0"}, {"1", "0", ""}});
  writeDlFile("coocc", "coocc.dat");
  // Writing the file leaves printing and console echo off.
  EXPECT_FALSE(reportChannel().printing());
  EXPECT_FALSE(reportChannel().consoleEcho());
  finishFiles();
  // Stored words are upper case; the DL labels keep only their first letter capital, and "3D" is
  // unchanged.
  EXPECT_EQ(fileBytes("coocc.dat"),
            "\r\nDL\r\nN=3\r\nFORMAT = FULLMATRIX DIAGONAL PRESENT\r\nLABELS:"
            "\r\nNetwork\r\nScience\r\n3D\r\nDATA:"
            "\r\n0 4 1 \r\n4 0 0 \r\n1 0 0 \r\n");
}

TEST_F(NetworkFilesTest, DlLabelsWithABlankAreQuotedSoReadersKeepThemWhole) {
  writeWordList({"NETWORK ANALYSIS", "GRAPH"});
  writeTable("coocc.dbf", wordFields(2, 10, 0), {{"", "2"}, {"2", ""}});
  writeDlFile("coocc", "coocc.dat");
  finishFiles();
  // The label with a blank is quoted and lowered after its first letter.
  EXPECT_EQ(fileBytes("coocc.dat"),
            "\r\nDL\r\nN=2\r\nFORMAT = FULLMATRIX DIAGONAL PRESENT\r\nLABELS:"
            "\r\n\"Network analysis\"\r\nGraph\r\nDATA:\r\n0 2 \r\n2 0 \r\n");
}

TEST_F(NetworkFilesTest, DlFileOfOneWordAndOfRatios) {
  writeWordList({"NETWORK"});
  writeTable("coocc.dbf", wordFields(1, 10, 0), {{""}});
  writeDlFile("coocc", "coocc.dat");
  // The word list is replaced before the second table is written, so each file takes its labels
  // from the list current at the time.
  writeWordList({"NETWORK", "3D"});
  writeTable("coocc2.dbf", wordFields(2, 13, 3), {{"", "12.500"}, {"12.500", "*************"}});
  writeDlFile("coocc2", "coocc_oe.dat");
  finishFiles();
  EXPECT_EQ(fileBytes("coocc.dat"),
            "\r\nDL\r\nN=1\r\nFORMAT = FULLMATRIX DIAGONAL "
            "PRESENT\r\nLABELS:\r\nNetwork\r\nDATA:\r\n0 \r\n");
  // The field's three decimals are used for every cell, and the diagonal is 0.000 whatever the
  // table holds there.
  EXPECT_EQ(
      fileBytes("coocc_oe.dat"),
      "\r\nDL\r\nN=2\r\nFORMAT = FULLMATRIX DIAGONAL PRESENT\r\nLABELS:\r\nNetwork\r\n3D\r\nDATA:"
      "\r\n0.000 12.500 \r\n12.500 0.000 \r\n");
}

TEST_F(NetworkFilesTest, DlFileReplacesAnOlderOne) {
  testing::writeFileBytes("coocc.dat", std::string(10000, 'x'));
  writeWordList({"A"});
  writeTable("coocc.dbf", wordFields(1, 10, 0), {{""}});
  writeDlFile("coocc", "coocc.dat");
  finishFiles();
  // The size of a fresh file shows the old 10,000 bytes were cut away, not overwritten in place.
  EXPECT_EQ(fileBytes("coocc.dat").size(),
            std::string("\r\nDL\r\nN=1\r\nFORMAT = FULLMATRIX DIAGONAL PRESENT"
                        "\r\nLABELS:\r\nA\r\nDATA:\r\n0 \r\n")
                .size());
}

TEST_F(NetworkFilesTest, PajekFileOfTwoWords) {
  writeWordList({"NETWORK", "3D"});
  writeTable("matrix.dbf", wordFields(2, 7, 0), {{"9", "0"}, {"1", "1"}});
  writeTable("cosine.dbf", wordFields(2, 10, 6),
             {{"0.000000", "0.316228"}, {"0.316228", "0.000000"}});
  // Each word's size is its natural log at six decimals: ln 10 = 2.302585 and ln 1 = 0.
  writePajekFile("cosine", "cosine.dat", "matrix", {Number::integer(10), Number::integer(1)});
  EXPECT_FALSE(reportChannel().printing());
  finishFiles();
  // Unlike the DL file, the last matrix row ends with no CR LF.
  EXPECT_EQ(fileBytes("cosine.dat"),
            "\r\n*Vertices 2"
            "\r\n1 \"Network\" 0.0 0.0 0.0  x_fact 2.302585 y_fact 2.302585"
            "\r\n2 \"3D\" 0.0 0.0 0.0  x_fact 0.000000 y_fact 0.000000"
            "\r\n*Matrix "
            "\r\n0.000000 0.316228 \r\n0.316228 0.000000 ");
}

TEST_F(NetworkFilesTest, PajekSizeFollowsTheVariableNameAndMayBeNegative) {
  // The word list names the fields in another order than the table has them.
  writeTable("words.dbf",
             {{"WORD", FieldType::Character, 40, 0}, {"VARNAME", FieldType::Character, 10, 0}},
             {{"NETWORK ANALYSIS", "v2"}, {"@HOME", "v1"}});
  writeTable("obsexp.dbf", wordFields(2, 11, 3), {{"0.900", "2.000"}});
  writeTable("cosine2.dbf", wordFields(2, 10, 6), {{"", "1.000000"}, {"1.000000", ""}});
  // Sizes are chosen by the number in each word's VARNAME, so v2 "Network analysis" takes 2.0,
  // giving ln 2 = 0.693147. v1 "@HOME" takes 0.9, giving ln 0.9 = -0.105361.
  writePajekFile("cosine2", "cos_oe.dat", "obsexp", {Number::real(0.9, 6), Number::real(2.0, 6)});
  finishFiles();
  EXPECT_EQ(fileBytes("cos_oe.dat"),
            "\r\n*Vertices 2"
            "\r\n1 \"Network analysis\" 0.0 0.0 0.0  x_fact 0.693147 y_fact 0.693147"
            "\r\n2 \"@HOME\" 0.0 0.0 0.0  x_fact -0.105361 y_fact -0.105361"
            "\r\n*Matrix "
            "\r\n0.000000 1.000000 \r\n1.000000 0.000000 ");
}

TEST_F(NetworkFilesTest, LabelFileLinesAreTheStoredFields) {
  writeWordList({"NETWORK"});
  reportChannel().setConsoleEcho(false);
  // Writing the label file switches console echo back on, even though it was turned off just
  // before.
  writeLabelFile("labels.sps");
  EXPECT_TRUE(reportChannel().consoleEcho());
  EXPECT_FALSE(reportChannel().alternate());
  finishFiles();
  // The name is padded to 10 characters and the word to 40 inside quotes: 10 + 1 + 40 + 2 = 53.
  const std::string line = "v1        'NETWORK" + std::string(33, ' ') + "'/";
  ASSERT_EQ(line.size(), 53u);
  // The file ends with a lone full stop and no final CR LF.
  EXPECT_EQ(fileBytes("labels.sps"), "\r\nVariable labels \r\n" + line + "\r\n.");
}

TEST_F(NetworkFilesTest, LabelFileOfSeveralWords) {
  writeWordList({"NETWORK ANALYSIS", "3D"});
  writeLabelFile("labels.sps");
  finishFiles();
  // Unlike the DL labels, these keep the stored upper case.
  EXPECT_EQ(fileBytes("labels.sps"),
            "\r\nVariable labels "
            "\r\nv1        'NETWORK ANALYSIS                        '/"
            "\r\nv2        '3D                                      '/"
            "\r\n.");
}

}  // namespace
}  // namespace coword
