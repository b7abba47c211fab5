// Fixed-width import and delimited export, byte for byte.
#include "table/text_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/test_disk.h"

namespace coword {
namespace {

using namespace std::string_literals;
using testing::decide;
using testing::fileBytes;
using testing::writeFileBytes;

// Each test opens its table in db and reads the records back through their raw bytes.
class TextTransferTest : public testing::StoreTest {
 protected:
  // Records here are 51 bytes (the deletion mark, WORD 40 and VARNAME 10), so an imported line
  // fills 50 bytes across both fields.
  void openWordList() {
    Table::create("words.dbf", {{"WORD", FieldType::Character, 40, 0},
                                {"VARNAME", FieldType::Character, 10, 0}});
    db.openTable("words");
  }

  // The records of the current table, each as its field bytes without the mark.
  std::vector<std::string> records() {
    std::vector<std::string> all;
    // record() starts at the deletion mark; the +1 and −1 keep only the field bytes.
    db.forEachRecord([&] { all.emplace_back(db.table()->record() + 1, db.table()->recordLength() - 1); });
    return all;
  }

  // width must be at least text.size(), since a smaller width would make the size_t subtraction
  // wrap.
  static std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
  }

  WorkAreas db;
};

// Only CR LF ends a line; the end mark ends the data only as the file's last byte or right after
// the last CR LF, and is data anywhere else. Each line fills the 50 field bytes, padded with
// blanks or cut, and a final CR LF adds no empty record.
TEST_F(TextTransferTest, ImportCutsLinesAtCrLfIntoTheFields) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> records;
  };
  const std::string line45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS";
  const Case cases[] = {
      {"two words", "NET WORK\r\nGRAPH", {padded("NET WORK", 50), padded("GRAPH", 50)}},
      {"45 characters", line45 + "\r\n", {padded(line45, 50)}},
      {"LF alone is no line end", "one\ntwo\nthree\n", {padded("one\ntwo\nthree\n", 50)}},
      {"lone CR", "a\rb\r\n", {padded("a\rb", 50)}},
      {"empty file", "", {}},
      {"only the end mark", "\x1A", {}},
      {"end mark after the last line", "A\r\n\x1A", {padded("A", 50)}},
      {"end mark ends the last line", "A\x1A", {padded("A", 50)}},
      {"end mark inside is data", "A\x1A\r\nB", {padded("A\x1A", 50), padded("B", 50)}},
      {"empty lines", "\r\nX\r\n\r\n", {padded("", 50), padded("X", 50), padded("", 50)}},
      {"CR at the very end", "A\r", {padded("A\r", 50)}},
      {"line beyond the record", std::string(60, 'x') + "\r\nY",
       {std::string(50, 'x'), padded("Y", 50)}},
  };
  // openWordList recreates words.dbf for each case, so each starts with no records; closeArea
  // frees the area and its alias for the next one.
  for (const Case& c : cases) {
    openWordList();
    writeFileBytes("in.txt", c.bytes);
    // The name goes without .txt, which the import adds, as the missing-file failure below shows
    // with words.txt.
    importFixedWidth(db, "in");
    EXPECT_EQ(records(), c.records) << c.what;
    db.closeArea();
  }
  EXPECT_TRUE(failures.empty());
}

// After the import the pointer is on the last record written, and every record's deletion mark is
// a blank.
TEST_F(TextTransferTest, ImportLeavesThePointerOnTheLastRecordAndWritesMarksBlank) {
  openWordList();
  writeFileBytes("in.txt", "A\r\nB\r\n");
  importFixedWidth(db, "in.txt");
  EXPECT_EQ(db.recordNumber(), 2);
  EXPECT_EQ(db.getField("WORD").text(), padded("B", 40));
  db.closeArea();
  const std::string bytes = fileBytes("words.dbf");
  // After the 98-byte header come mark, 50 field bytes, mark, 50 field bytes and the end mark.
  EXPECT_EQ(bytes.substr(98), " " + padded("A", 50) + " " + padded("B", 50) + "\x1A");
}

// A line of 2000 characters, then lines placed so that both CR LF pairs
// straddle the edges of the import's 1 MiB reads, and a last line before
// the end mark.
std::string linesAcrossTheReads() {
  // With block = 1 MiB the first part is 2009 bytes (2000 + 2 + 5 + 2), so block − 2010 b's put
  // the first CR at byte block − 1; the c's then fill bytes block + 1 to 2 × block − 2, putting
  // the second CR at 2 × block − 1.
  const std::size_t block = 1 << 20;
  std::string bytes = std::string(2000, 'a') + "\r\nshort\r\n";
  bytes += std::string(block - 1 - bytes.size(), 'b') + "\r\n";  // CR last in the first read
  bytes += std::string(block - 2, 'c') + "\r\n";                  // CR last in the second read
  return bytes + "end\x1A";
}

TEST_F(TextTransferTest, LongLinesSplitWhereverTheirLineEndsFallInTheReads) {
  // The 1360-byte field is shorter than the 2000-byte line and the two near-1-MiB lines, so by
  // default those are cut to its width.
  Table::create("lines.dbf", {{"LINE", FieldType::Character, 1360, 0}});
  db.openTable("lines");
  const std::string bytes = linesAcrossTheReads();
  // Checks that the second CR LF really straddles the end of the second read.
  ASSERT_EQ(bytes.substr(2 * (1 << 20) - 1, 2), "\r\n");
  writeFileBytes("t1.txt", bytes);
  importFixedWidth(db, "t1");
  const std::vector<std::string> got = records();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], std::string(1360, 'a'));
  EXPECT_EQ(got[1], padded("short", 1360));
  EXPECT_EQ(got[2], std::string(1360, 'b'));
  EXPECT_EQ(got[3], std::string(1360, 'c'));
  EXPECT_EQ(got[4], padded("end", 1360));
}

// forEachImportedLine hands over each line whole and without its CR LF, however the reads split
// it: 2000, 5, block − 2010, block − 2 and 3 bytes.
TEST_F(TextTransferTest, WholeLinesAreReadAcrossTheReadsAndRewrittenBeforeTheyAreCut) {
  writeFileBytes("t1.txt", linesAcrossTheReads());
  std::vector<std::size_t> lengths;
  std::string firstBytes;
  EXPECT_TRUE(forEachImportedLine("t1", [&](std::string_view line) {
    lengths.push_back(line.size());
    firstBytes += line.front();
  }));
  EXPECT_EQ(lengths, (std::vector<std::size_t>{2000, 5, (1u << 20) - 2010, (1u << 20) - 2, 3}));
  EXPECT_EQ(firstBytes, "asbce");

  // Each line rewritten whole, then cut after its last blank: the count says
  // how many lines went on in a further record.
  Table::create("lines.dbf", {{"LINE", FieldType::Character, 1360, 0}});
  db.openTable("lines");
  std::string paragraph;
  // 300 times "word/" is 1500 bytes; rewritten with blanks, 272 words fill exactly 1360 bytes
  // ending in a blank, and the other 28 words, 140 bytes, go on into a further record, so only
  // this line counts.
  for (int i = 0; i < 300; ++i) paragraph += "word/";
  writeFileBytes("t2.txt", "x/y\r\n" + paragraph + "\r\n");
  std::string room;
  const LineImport import{.rewrite =
                              [&room](std::string_view line) {
                                // room keeps the rewritten text alive after the lambda returns,
                                // since the returned view points into it.
                                room.assign(line);
                                std::replace(room.begin(), room.end(), '/', ' ');
                                return std::string_view(room);
                              },
                          .longLines = LongLines::Continue};
  EXPECT_EQ(importFixedWidth(db, "t2", import), 1u);
  std::string words;
  for (int i = 0; i < 272; ++i) words += "word ";
  EXPECT_EQ(records(), (std::vector<std::string>{padded("x y", 1360), words,
                                                 padded(std::string(words, 0, 140), 1360)}));
}

// More lines than one block of records holds, long and short in turn, in two
// imports: no record keeps bytes of a longer line written before it.
TEST_F(TextTransferTest, ManyLinesOfMixedLengthsOverSeveralBlocksAndImports) {
  // Every third line has 900 x's after its number and the others 0 to 6, so long and short lines
  // alternate; the second import shifts the pattern by one. No line reaches 1360 bytes, so none is
  // cut.
  auto lineOf = [](int i) { return std::to_string(i) + std::string(i % 3 == 0 ? 900 : i % 7, 'x'); };
  for (int import = 0; import < 2; ++import) {
    // Recreating the table empties it before each import; closeArea at the end of the loop frees
    // the area for the next openTable.
    Table::create("lines.dbf", {{"LINE", FieldType::Character, 1360, 0}});
    db.openTable("lines");
    std::string bytes;
    const int lines = import == 0 ? 2000 : 1000;
    for (int i = 0; i < lines; ++i) bytes += lineOf(i + import) + "\r\n";
    writeFileBytes("t1.txt", bytes);
    importFixedWidth(db, "t1");
    const std::vector<std::string> got = records();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
      ASSERT_EQ(got[static_cast<std::size_t>(i)], padded(lineOf(i + import), 1360)) << i;
    }
    db.closeArea();
  }
}

// The import looks for words.txt, which is never written; answered Default, the failure leaves the
// table without records.
TEST_F(TextTransferTest, ImportOfAMissingFileAsksAndImportsNothingAfterDefault) {
  openWordList();
  answer = [](const Failure&) { return decide(Decision::Default); };
  importFixedWidth(db, "words");
  Failure failure = onlyFailure();
  EXPECT_EQ(failureMessage(failure), "Error SDF/1001  Open error: words.txt");
  EXPECT_EQ(failureNote(failure), "(DOS Error 2)");
  EXPECT_TRUE(failure.canRetry && failure.canDefault);
  EXPECT_EQ(db.recordCount(), 0);
}

// Numbers are written without their padding, one record per CR LF line, with the end mark last
// unless EndMark::Omit. The second export, begun with the pointer at the end, still writes both
// records, so export starts from the top.
TEST_F(TextTransferTest, ExportWritesCommaSeparatedLinesAndTheEndMark) {
  Table::create("m.dbf", {{"V1", FieldType::Numeric, 7, 0}, {"V2", FieldType::Numeric, 7, 0}});
  db.openTable("m");
  for (auto [a, b] : {std::pair{3, 0}, std::pair{12, 5}}) {
    db.appendBlank();
    db.putField("V1", Number::integer(a));
    db.putField("V2", Number::integer(b));
  }
  exportDelimited(db, "matrix");
  EXPECT_EQ(fileBytes("matrix.txt"), "3,0\r\n12,5\r\n\x1A");
  EXPECT_TRUE(db.atEnd());
  exportDelimited(db, "plain", EndMark::Omit);
  EXPECT_EQ(fileBytes("plain.txt"), "3,0\r\n12,5\r\n");
}

// Character fields are quoted with trailing blanks dropped and leading ones kept, and a quote
// inside is written as it is; numbers keep their decimals; a blank record gives "" and zeros; the
// deleted third record is left out.
TEST_F(TextTransferTest, ExportFieldTexts) {
  Table::create("x.dbf", {{"WORD", FieldType::Character, 40, 0},
                          {"R", FieldType::Numeric, 11, 3},
                          {"N", FieldType::Numeric, 3, 0},
                          {"Q", FieldType::Character, 6, 0}});
  db.openTable("x");
  // Default lets 5000 into the 3-wide N leave asterisks there, which the export writes as ***.
  answer = [](const Failure&) { return decide(Decision::Default); };
  db.appendBlank();
  db.putField("WORD", "NETWORK");
  db.putField("R", Number::integer(0));
  db.putField("N", Number::integer(5000));
  db.putField("Q", " a\"b");
  db.appendBlank();  // all blank
  db.appendBlank();
  db.putField("R", Number::real(1234.5, 1));
  db.putField("N", Number::integer(-7));
  db.markDeleted();
  exportDelimited(db, "x");
  EXPECT_EQ(fileBytes("x.txt"), "\"NETWORK\",0.000,***,\" a\"b\"\r\n\"\",0.000,0,\"\"\r\n\x1A");
}

// A value kept because it did not fit its field is written in place of the
// asterisks; the other fields of its record, a text field wider than any
// number among them, as without it.
TEST_F(TextTransferTest, ExportWritesKeptValuesInPlaceOfTheirAsterisks) {
  // Both records overflow N with 5000, but only record 2 has its value kept, so record 1 still
  // shows ***. LONG holds 293 of its 300 bytes and is written without its blanks; the blank R
  // gives 0.00.
  Table::create("k.dbf", {{"N", FieldType::Numeric, 3, 0},
                          {"LONG", FieldType::Character, 300, 0},
                          {"R", FieldType::Numeric, 6, 2}});
  db.openTable("k");
  answer = [](const Failure&) { return decide(Decision::Default); };
  for (int record = 0; record < 2; ++record) {
    db.appendBlank();
    db.putField("N", Number::integer(5000));
    db.putField("LONG", std::string(290, 'w') + "end");
  }
  OverflowedCells kept;
  // The arguments are the record number 2, the field index 0 and the value kept for that cell.
  kept.keep(2, 0, Number::integer(5000));
  exportDelimited(db, "k", EndMark::Omit, kept);
  const std::string text = "\"" + std::string(290, 'w') + "end\",0.00\r\n";
  EXPECT_EQ(fileBytes("k.txt"), "***," + text + "5000," + text);
}

TEST_F(TextTransferTest, ExportOfOnlyDeletedRecordsIsAnEmptyFile) {
  Table::create("m.dbf", {{"V1", FieldType::Numeric, 7, 0}});
  db.openTable("m");
  db.appendBlank();
  db.markDeleted();
  // The old content must go: the export rewrites m.txt even when it writes no line, and then adds
  // no end mark either.
  writeFileBytes("m.txt", "old");
  exportDelimited(db, "m");
  EXPECT_EQ(fileBytes("m.txt"), "");
}

// The failing create, code 5, is answered Default and leaves no file; the write failure offers
// neither retry nor default, so the handler breaks and the run stops.
TEST_F(TextTransferTest, ExportFailures) {
  Table::create("m.dbf", {{"V1", FieldType::Numeric, 7, 0}});
  db.openTable("m");
  db.appendBlank();
  testing::TestDisk faults;
  faults.failOpen("m.txt", EACCES);
  // The handler takes Default where it is offered and breaks otherwise.
  answer = [](const Failure& failure) {
    return decide(failure.canDefault ? Decision::Default : Decision::Break);
  };
  exportDelimited(db, "m");
  Failure create = onlyFailure();
  EXPECT_EQ(failureMessage(create), "Error DELIM/1004  Create error: m.txt");
  EXPECT_EQ(create.systemCode, 5);
  EXPECT_FALSE(disk().exists("m.txt"));

  faults.clearOpenFaults();
  // With the open fault cleared the file opens, and the write fault set here takes over.
  faults.failWritesAfter(0);
  EXPECT_THROW(exportDelimited(db, "m"), RunStopped);
  Failure write = onlyFailure();
  EXPECT_EQ(failureMessage(write), "Error DELIM/1011  Write error: m.txt");
  EXPECT_FALSE(write.canRetry || write.canDefault);
  EXPECT_EQ(write.systemCode, 112);
}

// No table is open in db: both calls raise kWorkareaNotInUse and stop the run, and the export
// creates no output file.
TEST_F(TextTransferTest, BothNeedATableInTheArea) {
  writeFileBytes("in.txt", "A");
  EXPECT_THROW(importFixedWidth(db, "in"), RunStopped);
  EXPECT_EQ(onlyFailure().genericCode, kWorkareaNotInUse);
  EXPECT_THROW(exportDelimited(db, "out"), RunStopped);
  EXPECT_EQ(onlyFailure().genericCode, kWorkareaNotInUse);
  EXPECT_FALSE(disk().exists("out.txt"));
}

}  // namespace
}  // namespace coword
