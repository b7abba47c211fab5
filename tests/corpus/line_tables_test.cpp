/*
 * Checks the line-table phase, in which document k gets a table with one 1,360-character LINE
 * field, filled with the normalised lines of text k. The fixture's prepare runs the phases in the
 * program's order and closes the work areas. lines(k) then reads the LINE column back. The cases
 * cover exact record bytes, long-line splitting, each kind of line end, arbitrary bytes and absent
 * documents.
 */
#include "corpus/line_tables.h"

#include <gtest/gtest.h>

#include "base/trailing_blanks.h"
#include "corpus/document_files.h"
#include "corpus/term_normalization.h"
#include "corpus/word_list.h"
#include "corpus_directory.h"
#include "table_bytes.h"

namespace coword {
namespace {

using testing::padded;
using testing::tableBytes;
using Lines = std::vector<std::string>;

class LineTables : public testing::CorpusDirectory {
 protected:
  // The result of convertDocuments goes straight into prepareLineTables. Closing every area comes
  // last, before the test reads the files.
  void prepare(std::int64_t documents) {
    setUpWordList();
    prepareLineTables(documents, convertDocuments(documents));
    workAreas().closeAllAreas();
  }
  static Lines lines(std::int64_t k) { return column(lineTableName(k), "LINE"); }
};

TEST_F(LineTables, OneNormalisedLinePerRecord) {
  // Expected records: the hyphen goes, a trailing S before a blank goes (NETWORKS gives NETWORK),
  // the empty line still makes a record, leading and inner blanks stay, and CR LF is one line end.
  writeFile("text1.txt", "Co-word analysis\nof networks\n\n  two  blanks  \r\nlast");
  prepare(1);
  EXPECT_TRUE(fileExists("t1.txt"));
  const std::string table = readFile("text1.dbf");
  const auto record = [](const std::string& line) {
    return testing::liveRecord({padded(line, 1360)});
  };
  EXPECT_EQ(table, tableBytes({{"LINE", 'C', 1360}},
                              {record("COWORD ANALYSI"), record("OF NETWORK"), record(""),
                               record("  TWO  BLANK"), record("LAST")},
                              table));
  // Only the last 19 bytes of wftemp1.dbf are compared: its final record and the 0x1A end mark.
  const std::string structure = readFile("wftemp1.dbf");
  EXPECT_EQ(structure.substr(structure.size() - 19), " line      c 80  5\x1A");
}

TEST_F(LineTables, LongLinesContinueInTheNextRecordsAfterTheirLastBlank) {
  std::string line2000;
  // 400 copies of "abcd " make 2,000 characters. Since 1,360 is 272 × 5, the cut falls after a
  // blank and the remaining 640 characters fill the second record.
  for (int i = 0; i < 400; ++i) line2000 += "abcd ";
  writeFile("text1.txt", line2000 + "\r\nnext\r\n");
  writeFile("text2.txt", std::string(100000, 'q') + "\nend");
  // The last blank within the first 1,360 characters of this line is at column 1,359, right after
  // the 1,358 a's.
  writeFile("text3.txt", std::string(1358, 'a') + " bcdef ghi\n" + std::string(1360, 'c'));
  prepare(3);
  // The 1,360th character is a blank: the first record ends with it.
  const auto trimmed = [](const std::string& text) { return std::string(withoutTrailingBlanks(text)); };
  EXPECT_EQ(lines(1), (Lines{trimmed(normalizeTerm(line2000.substr(0, 1360))),
                             trimmed(normalizeTerm(line2000.substr(1360))), "NEXT"}));
  // Without a blank, each record takes 1,360 characters.
  Lines qs(73, std::string(1360, 'Q'));
  // 73 × 1,360 = 99,280, which leaves 720 Q's for the 74th record.
  qs.push_back(std::string(100000 - 73 * 1360, 'Q'));
  qs.push_back("END");
  EXPECT_EQ(lines(2), qs);
  // A word across column 1,360 begins the next record; a line of exactly
  // 1,360 characters stays one record.
  EXPECT_EQ(lines(3), (Lines{std::string(1358, 'A'), "BCDEF GHI", std::string(1360, 'C')}));
}

TEST_F(LineTables, CarriageReturnsAloneSeparateLines) {
  // The trailing CR adds no line, while the two CRs in a row give an empty record.
  writeFile("text1.txt", "one\rtwo\r\rthree\r");
  prepare(1);
  EXPECT_EQ(lines(1), (Lines{"ONE", "TWO", "", "THREE"}));
}

TEST_F(LineTables, AnyBytesAreTakenAndFiltered) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  // Bytes 0–9 end at the LF (byte 10) and bytes 11–12 end at the CR (byte 13). The normalisation
  // drops all of them, so the first two records are empty. The NUL and the final 0x1A are dropped
  // the same way.
  writeFile("text1.txt", everyByte + "\r\n" + std::string("x\0y", 3) + "\x1A");
  prepare(1);
  // The LF and the lone CR in the middle of the bytes end lines as well; '/',
  // '\' and '|' separate words (the tab is in the first line).
  EXPECT_EQ(
      lines(1),
      (Lines{"", "", " #& 0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ", "XY"}));
}

TEST_F(LineTables, MissingDocumentGivesAnEmptyTable) {
  writeFile("text1.txt", "first\r\n");
  writeFile("text3.txt", "third\r\n");
  // text4.dbf lies beyond the three documents prepared, so its bytes must stay as written.
  writeFile("text4.dbf", "an earlier run's table");
  prepare(3);
  EXPECT_EQ(lines(1), Lines{"FIRST"});
  // text2.txt is absent, yet its table exists with no records and its converted copy is empty.
  EXPECT_EQ(lines(2), Lines{});
  EXPECT_EQ(readFile("t2.txt"), "");
  EXPECT_EQ(lines(3), Lines{"THIRD"});
  EXPECT_EQ(readFile("text4.dbf"), "an earlier run's table");
}

TEST_F(LineTables, NoDocumentsMakeNoFiles) {
  writeFile("text1.txt", "first\r\n");
  // With zero documents nothing is converted or tabled, even though text1.txt exists.
  prepare(0);
  EXPECT_FALSE(fileExists("t1.txt"));
  EXPECT_FALSE(fileExists("text1.dbf"));
}

}  // namespace
}  // namespace coword
