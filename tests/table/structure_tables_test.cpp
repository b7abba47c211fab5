// Structure tables, creating tables from them, and whole-table copies.
#include "table/structure_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/table_files.h"
#include "support/test_disk.h"

namespace coword {
namespace {

using namespace std::string_literals;
using testing::decide;
using testing::little16;
using testing::little32;
using testing::fileBytes;

// One row of a structure table, each cell held as text.
struct Row {
  std::string name;
  std::string type;
  std::string length;  // as stored text, so that a blank can be left blank
  std::string decimals;
};

class StructureTablesTest : public testing::StoreTest {
 protected:
  // Writes a structure table and closes it so the file is complete. Length and decimals go in as
  // raw text through Table::setText, bypassing numeric conversion, so blanks and odd spacing land
  // exactly as given.
  void writeStructure(const std::string& file, const std::vector<Row>& rows) {
    createStructureTable(db, file);
    for (const Row& row : rows) {
      db.appendBlank();
      db.putField("FIELD_NAME", row.name);
      db.putField("FIELD_TYPE", row.type);
      Table& table = *db.table();
      table.setText(2, row.length);
      table.setText(3, row.decimals);
    }
    db.closeArea();
  }

  std::vector<Row> readStructure(const std::string& file) {
    std::vector<Row> rows;
    db.openTable(file);
    // Length and decimals are read as raw stored text, so padding such as " 40" is compared
    // exactly.
    db.forEachRecord([&] {
      rows.push_back({db.getField("FIELD_NAME").text(), db.getField("FIELD_TYPE").text(),
                      std::string(db.table()->text(2)), std::string(db.table()->text(3))});
    });
    db.closeArea();
    return rows;
  }

  WorkAreas db;
};

// Lets EXPECT_EQ compare vectors of rows, and PrintTo shows a row on failure.
bool operator==(const Row& a, const Row& b) {
  return a.name == b.name && a.type == b.type && a.length == b.length &&
         a.decimals == b.decimals;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << '[' << row.name << '|' << row.type << '|' << row.length << '|' << row.decimals << ']';
}

TEST_F(StructureTablesTest, EmptyStructureTableStaysOpenUnderItsAlias) {
  db.selectArea(2);
  createStructureTable(db, "wftemp1");
  // The new structure table stays open in the selected area under its upper-cased alias.
  EXPECT_EQ(db.areaOf("WFTEMP1"), 2);
  EXPECT_EQ(db.fieldCount(), 4);
  EXPECT_TRUE(db.atEnd());
  db.closeArea();
  const std::string bytes = fileBytes("wftemp1.dbf");
  // The header is 32 bytes, plus 4 descriptors of 32, plus 2 closing bytes, which makes 162. Each
  // record is 18 bytes: the deletion mark, a 10-byte name, a 1-byte type and 3-byte length and
  // decimals. The empty file is the header plus the end mark.
  EXPECT_EQ(bytes.size(), 163u);
  EXPECT_EQ(little16(bytes, 8), 162u);
  EXPECT_EQ(little16(bytes, 10), 18u);
}

TEST_F(StructureTablesTest, CopyStructureExtendedDescribesEveryFieldAndLeavesTheAreaAlone) {
  // Rows with lowercase names and types, padded lengths and blank decimals, to show how
  // createFromStructure normalises them.
  writeStructure("s", {{"WORD", "C", "40", "0"},
                       {"varname", "C", " 10", ""},
                       {"x", "C", "80", "5"},
                       {"WordFrq", "n", "  8", "   "},
                       {"CHI_SQ", "N", " 12", "  6"}});
  db.selectArea(3);
  createFromStructure(db, "words", "s");
  db.appendBlank();
  db.appendBlank();
  db.goTop();
  copyStructureExtended(db, "out");
  EXPECT_EQ(db.currentArea(), 3);
  EXPECT_EQ(db.recordNumber(), 1);
  EXPECT_EQ(db.fieldCount(), 5);
  // For a character field, decimals act as the width's high byte: 5 * 256 + 80 = 1360.
  EXPECT_EQ(db.table()->fields()[2].width, 1360);
  EXPECT_EQ(db.table()->fields()[3].name, "WORDFRQ");
  db.closeArea();
  // Names come back upper-cased and padded to 10. Types are upper-cased, lengths and decimals
  // right-aligned in 3, and blank decimals written as 0. The character field is split back into 80
  // and 5.
  EXPECT_EQ(readStructure("out"), (std::vector<Row>{{"WORD      ", "C", " 40", "  0"},
                                                    {"VARNAME   ", "C", " 10", "  0"},
                                                    {"X         ", "C", " 80", "  5"},
                                                    {"WORDFRQ   ", "N", "  8", "  0"},
                                                    {"CHI_SQ    ", "N", " 12", "  6"}}));
}

// Rows appended and resized all at once leave the bytes that appending them
// one at a time and storing each value would leave, rows marked deleted
// included, in a write for the rows and one for each block resized.
TEST_F(StructureTablesTest, RowsAppendedAndResizedAtOnceAreThoseOfOneValueAtATime) {
  // V1 has no decimals, and the third name is longer than ten characters, so both paths must store
  // them alike.
  const std::vector<StructureRow> rows{
      {"V1", 'N', 7, {}}, {"word", 'C', 40, 0}, {"LONGERTHANTEN", 'N', 12, 6}};
  // Run once resizing with decimals 6 and once resizing only the length.
  for (const std::optional<int> decimals : {std::optional<int>(6), std::optional<int>()}) {
    SCOPED_TRACE(decimals ? "with decimals" : "length only");
    // The reference file is built one value at a time: append, mark row 2, then set each row's
    // length, deleted row included.
    createStructureTable(db, "plain");
    for (const StructureRow& row : rows) {
      db.appendBlank();
      db.putField("FIELD_NAME", row.name);
      db.putField("FIELD_TYPE", std::string(1, row.type));
      db.putField("FIELD_LEN", Number::integer(row.length));
      if (row.decimals) db.putField("FIELD_DEC", Number::integer(*row.decimals));
    }
    db.goTo(2);
    db.markDeleted();
    db.forEachRecord([&] {
      db.putField("FIELD_LEN", Number::integer(11));
      if (decimals) db.putField("FIELD_DEC", Number::integer(*decimals));
    });
    db.closeArea();

    testing::TestDisk counting;
    createStructureTable(db, "fast");
    const int beforeRows = counting.writes();
    appendStructureRows(db, rows);
    EXPECT_EQ(counting.writes() - beforeRows, 2);  // the rows with the end mark, their count
    // After the bulk append the pointer rests on the last row.
    EXPECT_EQ(db.recordNumber(), 3);
    db.goTo(2);
    db.markDeleted();
    const int beforeResize = counting.writes();
    resizeStructureRows(db, 11, decimals);
    EXPECT_EQ(counting.writes() - beforeResize, 2);  // the marked row, then every row
    // Resizing leaves the pointer at the end, as forEachRecord does in the reference.
    EXPECT_TRUE(db.atEnd());
    db.closeArea();

    EXPECT_EQ(fileBytes("fast.dbf"), fileBytes("plain.dbf"));
    EXPECT_TRUE(failures.empty());
  }
}

TEST_F(StructureTablesTest, StructureWithoutRowsGivesATableWithoutFields) {
  writeStructure("s", {});
  createFromStructure(db, "none", "s");
  // With no fields the header is only 32 + 2 bytes, and each record is just its deletion mark.
  EXPECT_EQ(db.table()->headerLength(), 34u);
  EXPECT_EQ(db.table()->recordLength(), 1u);
  db.appendBlank();
  db.appendBlank();
  copyStructureExtended(db, "nostruct");
  // A table without fields gets no structure file.
  EXPECT_FALSE(disk().exists("nostruct.dbf"));
  db.closeArea();
  // After the header come the two closing bytes, two one-byte blank records, and the end mark.
  EXPECT_EQ(fileBytes("none.dbf").substr(32), "\x0D\x00  \x1A"s);
}

TEST_F(StructureTablesTest, RowsMarkedDeletedStillDescribeFields) {
  writeStructure("s", {{"A", "C", "1", ""}, {"B", "N", "3", ""}});
  db.openTable("s");
  db.forEachRecord([&] { db.markDeleted(); });
  db.closeArea();
  createFromStructure(db, "t", "s");
  // Rows marked deleted still count as fields.
  EXPECT_EQ(db.fieldCount(), 2);
}

TEST_F(StructureTablesTest, InvalidRowsCreateNoTable) {
  answer = [](const Failure&) { return decide(Decision::Break); };
  // Type D, length 256, an empty type and a negative length are each rejected. Answered Break, the
  // argument error stops the run before any file is made.
  for (const Row& bad : {Row{"A", "D", "8", ""}, Row{"A", "N", "256", ""}, Row{"A", "", "3", ""},
                         Row{"A", "C", "-5", ""}}) {
    writeStructure("s", {{"OK", "C", "1", ""}, bad});
    EXPECT_THROW(createFromStructure(db, "t", "s"), RunStopped) << bad.type << bad.length;
    EXPECT_EQ(failureMessage(onlyFailure()), "Error DBCMD/1014  Argument error: createFromStructure");
    EXPECT_FALSE(disk().exists("t.dbf"));
  }
  // A blank field name raises no failure, but still creates no file and leaves the area without a
  // table.
  writeStructure("s", {{"OK", "C", "1", ""}, {"  ", "C", "1", ""}});
  createFromStructure(db, "t", "s");
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(disk().exists("t.dbf"));
  EXPECT_EQ(db.table(), nullptr);
}

TEST_F(StructureTablesTest, MissingStructureFileEndsInWorkareaNotInUse) {
  answer = [](const Failure& failure) {
    // The missing file's open error is answered Default. Failures that cannot be defaulted are
    // answered Break.
    return decide(failure.canDefault ? Decision::Default : Decision::Break);
  };
  EXPECT_THROW(createFromStructure(db, "t", "nothere"), RunStopped);
  // The open error is raised first, then workarea-not-in-use, and the run stops.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failureMessage(failures[0]), "Error TABLES/1001  Open error: nothere.dbf");
  EXPECT_EQ(failures[1].genericCode, kWorkareaNotInUse);
}

TEST_F(StructureTablesTest, CopyTableCopiesEveryRecordAsBytes) {
  auto source = Table::create("t.dbf", {{"W", FieldType::Character, 3, 0},
                                        {"N", FieldType::Numeric, 3, 0}});
  source.reset();
  db.openTable("t");
  copyTable(db, "empty");
  // A table without records is copied byte for byte.
  EXPECT_EQ(fileBytes("empty.dbf"), fileBytes("t.dbf"));

  answer = [](const Failure&) { return decide(Decision::Default); };
  for (const char* word : {"ONE", "TWO", "SIX"}) {
    db.appendBlank();
    db.putField("W", word);
    // 1000 does not fit a width of 3 and is stored as asterisks. Those width failures are answered
    // Default and then cleared.
    db.putField("N", Number::integer(1000));  // asterisks
  }
  failures.clear();
  db.goTo(2);
  db.markDeleted();
  db.goTop();
  // The copy keeps record 2 with its deletion mark. It runs to the end of the source and does not
  // change the selected area.
  copyTable(db, "copy");
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.currentArea(), 1);
  const std::string copy = fileBytes("copy.dbf");
  EXPECT_EQ(little32(copy, 4), 3u);
  // Bytes 32 to 97 are the two descriptors and the two closing bytes, the same as in the source.
  EXPECT_EQ(copy.substr(32, 66), fileBytes("t.dbf").substr(32, 66));
  EXPECT_EQ(copy.substr(98), " ONE****TWO*** SIX***\x1A");
}

TEST_F(StructureTablesTest, CopyOfATableWithPaddedRecordsHoldsTheFieldsOfEachRecord) {
  // Another program's table: two records of 8 bytes, of which the fields W (C 3)
  // and N (N 2) take the first 6.
  std::string header(32, '\0');
  // The header holds version 0x03, a count of 2 records, a header of 98 bytes (32 + 2 descriptors
  // of 32 + 2), and records of 8 bytes. The fields take 1 + 3 + 2 = 6 of those bytes, leaving 2
  // padding bytes per record.
  header[0] = 0x03;
  header[4] = 2;
  header[8] = 32 + 2 * 32 + 2;
  header[10] = 8;
  // A descriptor has the name at byte 0, the type at 11 and the width at 16.
  const auto descriptor = [](const char* name, char type, char width) {
    std::string bytes(32, '\0');
    bytes.replace(0, 1, name);
    bytes[11] = type;
    bytes[16] = width;
    return bytes;
  };
  testing::writeFileBytes("padded.dbf", header + descriptor("W", 'C', 3) + descriptor("N", 'N', 2) +
                                        "\r\0"s + " ABC12xy" + "*DEF 7zz" + "\x1A");
  db.openTable("padded");
  copyTable(db, "copy");
  EXPECT_TRUE(failures.empty());
  const std::string copy = fileBytes("copy.dbf");
  // The copy's records are 6 bytes: padding is dropped, and DEF keeps its deletion mark.
  EXPECT_EQ(little16(copy, 10), 6u);
  EXPECT_EQ(little32(copy, 4), 2u);
  EXPECT_EQ(copy.substr(98), " ABC12*DEF 7\x1A");
}

TEST_F(StructureTablesTest, AppendFromConvertsValuesThroughTheTargetFields) {
  auto source = Table::create("src.dbf", {{"A", FieldType::Numeric, 7, 0},
                                          {"B", FieldType::Numeric, 12, 6},
                                          {"C", FieldType::Numeric, 11, 3},
                                          {"D", FieldType::Character, 40, 0},
                                          {"E", FieldType::Character, 10, 0},
                                          {"F", FieldType::Numeric, 3, 0}});
  source->appendBlank();
  source->setNumber(0, Number::integer(5));
  source->setNumber(1, Number::real(0.125, 3));
  source->setText(2, "     0.0005");
  source->setText(3, "NETWORK");
  source->setText(4, "v1");
  source->setNumber(5, Number::integer(9));
  source->close();
  // Fields are matched by name regardless of case. G has no source field, and the source's F has
  // no target.
  auto target = Table::create("dst.dbf", {{"G", FieldType::Numeric, 5, 0},
                                          {"a", FieldType::Numeric, 12, 6},
                                          {"B", FieldType::Numeric, 11, 3},
                                          {"C", FieldType::Numeric, 10, 0},
                                          {"D", FieldType::Character, 40, 0},
                                          {"E", FieldType::Character, 40, 0}});
  target.reset();
  db.openTable("dst");
  appendFrom(db, "src");
  EXPECT_EQ(db.recordNumber(), 1);
  db.closeArea();
  // Offset 226 is 32 + 6 * 32 + 2, the first record. G is left blank and a takes A's 5 at 6
  // decimals. B is re-formatted at 3 decimals, and C's text 0.0005 becomes a whole-number 0. E is
  // padded from 10 to 40.
  EXPECT_EQ(fileBytes("dst.dbf").substr(226),
            "      " "    5.000000" "      0.125" "         0" "NETWORK" + std::string(33, ' ') +
                "v1" + std::string(38, ' ') + "\x1A");
  EXPECT_TRUE(failures.empty());
}

TEST_F(StructureTablesTest, AppendFromCarriesDeletionMarksWhetherCopiedOrConverted) {
  auto source = Table::create("src.dbf", {{"N", FieldType::Numeric, 3, 0}});
  for (int i = 1; i <= 4; ++i) {
    source->appendBlank();
    source->setNumber(0, Number::integer(i));
    if (i == 2) source->markDeleted();
  }
  source->close();
  // "same" differs from the source only in the case of its field name. "wider" changes width and
  // decimals, so its values must be converted.
  auto same = Table::create("same.dbf", {{"n", FieldType::Numeric, 3, 0}});
  auto wider = Table::create("wider.dbf", {{"N", FieldType::Numeric, 5, 1}});
  same.reset();
  wider.reset();
  for (const char* target : {"same", "wider"}) {
    db.openTable(target);
    appendFrom(db, "src");
    EXPECT_EQ(db.recordCount(), 4) << target;
    // The pointer rests on the last appended record, and record 2 keeps its deletion mark.
    EXPECT_EQ(db.recordNumber(), 4) << target;
    std::vector<bool> marks;
    db.forEachRecord([&] { marks.push_back(db.isDeleted()); });
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false})) << target;
    db.goTo(4);
    EXPECT_EQ(db.getField("N").number().toDouble(), 4.0);
  }
}

TEST_F(StructureTablesTest, AppendFromRaisesWidthFailuresAndGoesOn) {
  auto source = Table::create("src.dbf", {{"N", FieldType::Numeric, 5, 0}});
  for (int value : {1234, 5}) {
    source->appendBlank();
    source->setNumber(0, Number::integer(value));
  }
  source->close();
  auto target = Table::create("dst.dbf", {{"N", FieldType::Numeric, 3, 0}});
  target.reset();
  db.openTable("dst");
  answer = [](const Failure&) { return decide(Decision::Default); };
  // 1234 does not fit N(3). Answered Default, the width failure leaves asterisks, and the next
  // record 5 still goes in.
  appendFrom(db, "src");
  EXPECT_EQ(failureMessage(onlyFailure()), "Error TABLES/1021  Data width error: N");
  db.closeArea();
  // Offset 66 is 32 + 32 + 2. Each record is a blank deletion mark plus 3 characters.
  EXPECT_EQ(fileBytes("dst.dbf").substr(66), " ***   5\x1A");
}

TEST_F(StructureTablesTest, AppendFromAnEmptySourceLeavesThePointerAtTheEnd) {
  auto source = Table::create("src.dbf", {{"N", FieldType::Numeric, 5, 0}});
  source.reset();
  auto target = Table::create("dst.dbf", {{"N", FieldType::Numeric, 5, 0}});
  target->appendBlank();
  target.reset();
  db.openTable("dst");
  // Nothing is appended, so the count stays 1 and the pointer is past the end.
  appendFrom(db, "src");
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.recordCount(), 1);
}

TEST_F(StructureTablesTest, AppendFromReadsASourceThatIsInUseElsewhere) {
  auto source = Table::create("src.dbf", {{"N", FieldType::Numeric, 5, 0}});
  source->appendBlank();
  // The source stays open in another Table object, and appendFrom must still read its one record.
  source->flush();  // held open, and locked, while it is read
  auto target = Table::create("dst.dbf", {{"N", FieldType::Numeric, 5, 0}});
  target.reset();
  db.openTable("dst");
  appendFrom(db, "src");
  EXPECT_EQ(db.recordCount(), 1);
  EXPECT_TRUE(failures.empty());
}

TEST_F(StructureTablesTest, CopyAndAppendInAnEmptyAreaRaiseWorkareaNotInUse) {
  // Unary + turns each captureless lambda into a plain function pointer, so both share one type in
  // the list.
  for (auto operation : {+[](WorkAreas& areas) { copyTable(areas, "x"); },
                         +[](WorkAreas& areas) { appendFrom(areas, "x"); }}) {
    EXPECT_THROW(operation(db), RunStopped);
    EXPECT_EQ(onlyFailure().genericCode, kWorkareaNotInUse);
  }
}

}  // namespace
}  // namespace coword
