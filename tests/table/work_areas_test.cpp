// Work areas: designators and aliases, the record pointer, fields by name,
// visiting, packing, relations, and the failures of each.
#include "table/work_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"

namespace coword {
namespace {

using namespace std::string_literals;
using testing::decide;
using testing::fileBytes;

// Tables are built with makeTable and driven through the WorkAreas db.
class WorkAreasTest : public testing::StoreTest {
 protected:
  // A table of the given records in field W (C 5) and the number N (N 7).
  void makeTable(const std::string& name, const std::vector<std::string>& words) {
    // Records are 13 bytes (mark, W 5, N 7) after a 98-byte header; N holds 10, 20, 30 and so on
    // by position.
    auto table = Table::create(name + ".dbf", {{"W", FieldType::Character, 5, 0},
                                               {"N", FieldType::Numeric, 7, 0}});
    for (std::size_t i = 0; i < words.size(); ++i) {
      table->appendBlank();
      table->setText(0, words[i]);
      table->setNumber(1, Number::integer(static_cast<std::int64_t>(i + 1) * 10));
    }
    table->close();
  }

  // Returns the record numbers forEachRecord visits, in order; an empty condition lets every
  // record through.
  std::vector<std::int64_t> visited(const std::function<bool()>& condition = {}) {
    std::vector<std::int64_t> numbers;
    db.forEachRecord([&] { numbers.push_back(db.recordNumber()); }, condition);
    return numbers;
  }

  WorkAreas db;
};

// Digits select the area of that number, letters A to K areas 1 to 11 in either case, and an
// alias, the table name in any case, the area it is open in.
TEST_F(WorkAreasTest, DesignatorsNameAreasByNumberLetterOrAlias) {
  makeTable("words", {"A"});
  db.selectArea("3");
  db.openTable("words");
  EXPECT_EQ(db.currentArea(), 3);
  struct Case {
    const char* designator;
    int area;
  };
  for (Case c : {Case{"1", 1}, Case{"7", 7}, Case{"A", 1}, Case{"b", 2}, Case{"K", 11},
                 Case{"WORDS", 3}, Case{"words", 3}}) {
    db.selectArea(c.designator);
    EXPECT_EQ(db.currentArea(), c.area) << c.designator;
  }
  EXPECT_TRUE(failures.empty());

  // The first ask retries and the second breaks, so two failures are recorded before RunStopped
  // and the current area stays 3.
  answer = [](const Failure& failure) {
    return decide(failure.tries < 1 ? Decision::Retry : Decision::Break);
  };
  EXPECT_THROW(db.selectArea("L"), RunStopped);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failureMessage(failures[0]), "Error BASE/1002  Alias does not exist: L");
  EXPECT_EQ(db.currentArea(), 3);
}

// The alias comes from the file name without path or extension, so ./words.dbf asks for WORDS
// again; answered Default, area 2 is left without a table.
TEST_F(WorkAreasTest, OpenTableAddsTheExtensionAndTheSecondUseOfAnAliasFails) {
  makeTable("words", {"A", "B"});
  db.openTable("words");
  // Opening puts the pointer on record 1.
  EXPECT_EQ(db.recordNumber(), 1);
  EXPECT_EQ(db.recordCount(), 2);
  db.selectArea(2);
  answer = [](const Failure&) { return decide(Decision::Default); };
  db.openTable("./words.dbf");  // same alias, WORDS
  Failure failure = onlyFailure();
  EXPECT_EQ(failureMessage(failure), "Error DBCMD/1011  Alias already in use: WORDS");
  EXPECT_TRUE(failure.canDefault);
  EXPECT_EQ(db.table(), nullptr);
  // In its own area again the table opens, with the alias free once more.
  db.selectArea(1);
  db.closeArea();
  db.selectArea(2);
  db.openTable("words");
  EXPECT_NE(db.table(), nullptr);
  EXPECT_TRUE(failures.empty());
}

// The end position is one past the last record, 4 for three records, and skipping from there stays
// at 4.
TEST_F(WorkAreasTest, PointerMovesAndTheEndPosition) {
  makeTable("t", {"A", "B", "C"});
  db.openTable("t");
  db.goBottom();
  EXPECT_EQ(db.recordNumber(), 3);
  db.skip();
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.recordNumber(), 4);
  db.skip();
  EXPECT_EQ(db.recordNumber(), 4);
  // At the end fields read blank and 0, and writes change nothing.
  EXPECT_EQ(db.getField("w").text(), "     ");
  EXPECT_EQ(db.getField("N").number().integerValue(), 0);
  db.putField("N", Number::integer(99));
  db.putField("W", "ZZZ");
  // From record 2, goTo with 0, 4 and −1 each lands on the end position.
  for (std::int64_t n : {0, 4, -1}) {
    db.goTo(2);
    db.goTo(n);
    EXPECT_TRUE(db.atEnd()) << n;
  }
  db.goTop();
  EXPECT_EQ(db.getField("W").text(), "A    ");
  db.closeArea();
  // Each 13-byte record is a blank mark, W left-aligned in 5 bytes and N right-aligned in 7; the
  // writes made at the end are nowhere in it.
  EXPECT_EQ(fileBytes("t.dbf").substr(98), " A         10 B         20 C         30\x1A");
  EXPECT_TRUE(failures.empty());
}

// An empty table is at its end from the start, even after goTop; appendBlank adds record 1, whose
// blank N reads as the integer 0 with the field's width 7.
TEST_F(WorkAreasTest, AppendBlankGivesBlankFieldsThatReadAsZero) {
  makeTable("t", {});
  db.openTable("t");
  EXPECT_TRUE(db.atEnd());
  db.goTop();
  EXPECT_TRUE(db.atEnd());
  db.appendBlank();
  EXPECT_EQ(db.recordNumber(), 1);
  EXPECT_FALSE(db.atEnd());
  Number n = db.getField("N").number();
  EXPECT_TRUE(n.isInteger());
  EXPECT_EQ(n.integerValue(), 0);
  EXPECT_EQ(n.width(), 7);
  db.closeArea();
  EXPECT_EQ(fileBytes("t.dbf").substr(98), std::string(13, ' ') + "\x1A");
}

// Field names match in any case; text is cut or blank-padded to its width, and 2 / 3 is stored to
// RATIO's six decimals.
TEST_F(WorkAreasTest, ValuesConvertOnTheWayIntoFields) {
  auto table = Table::create("v.dbf", {{"TEXT", FieldType::Character, 4, 0},
                                       {"RATIO", FieldType::Numeric, 10, 6},
                                       {"SMALL", FieldType::Numeric, 3, 0}});
  table.reset();
  db.openTable("v");
  db.appendBlank();
  db.putField("text", "ABCDEFG");
  db.putField("ratio", Number::integer(2) / Number::integer(3));
  db.putField("small", Number::integer(40));
  EXPECT_EQ(db.getField("TEXT").text(), "ABCD");
  EXPECT_EQ(formatNumber(db.getField("RATIO").number()), "  0.666667");
  db.putField("TEXT", "X");
  EXPECT_EQ(db.getField("TEXT").text(), "X   ");
  db.closeArea();
  // The header of three fields is 130 bytes; the record is the blank mark, "X   ", "  0.666667"
  // and " 40".
  EXPECT_EQ(fileBytes("v.dbf").substr(130), " X     0.666667 40\x1A");
}

// Each wrong value raises its failure once; answered Default, the field ends blank, or *** for a
// number too wide. The unknown field offers retry but no default, so the handler breaks and
// getField throws.
TEST_F(WorkAreasTest, FieldFailures) {
  auto table = Table::create("v.dbf", {{"TEXT", FieldType::Character, 4, 0},
                                       {"SMALL", FieldType::Numeric, 3, 0}});
  table.reset();
  db.openTable("v");
  db.appendBlank();
  db.putField("SMALL", Number::integer(7));
  answer = [](const Failure& failure) {
    return decide(failure.canDefault ? Decision::Default : Decision::Break);
  };

  db.putField("small", Number::integer(1024));
  Failure width = onlyFailure();
  EXPECT_EQ(failureMessage(width), "Error TABLES/1021  Data width error: SMALL");
  // The Default for 1024 stores *** over the earlier 7, and that reads back as 0.
  EXPECT_EQ(db.getField("SMALL").number().integerValue(), 0);
  EXPECT_EQ(std::string(db.table()->text(1)), "***");

  db.putField("SMALL", "12");
  EXPECT_EQ(failureMessage(onlyFailure()), "Error TABLES/1020  Data type error: SMALL");
  db.putField("TEXT", Number::integer(12));
  EXPECT_EQ(failureMessage(onlyFailure()), "Error TABLES/1020  Data type error: TEXT");
  EXPECT_EQ(db.getField("TEXT").text(), "    ");

  EXPECT_THROW(db.getField("NOSUCH"), RunStopped);
  Failure missing = onlyFailure();
  EXPECT_EQ(failureMessage(missing), "Error BASE/1003  Variable does not exist: NOSUCH");
  EXPECT_TRUE(missing.canRetry);
}

// Without a table, queries answer at once (at end, 0, an empty name) and raise nothing; each
// record command raises DBCMD/2001 with its own name, offering neither retry nor default, so the
// default handling stops the run.
TEST_F(WorkAreasTest, EmptyAreaRaisesForRecordCommandsOnlyAndAnswersQueries) {
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.recordNumber(), 0);
  EXPECT_EQ(db.recordCount(), 0);
  EXPECT_EQ(db.fieldCount(), 0);
  EXPECT_EQ(db.fieldName(1), "");
  EXPECT_TRUE(failures.empty());
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"appendBlank", [&] { db.appendBlank(); }},
      {"goTop", [&] { db.goTop(); }},
      {"goBottom", [&] { db.goBottom(); }},
      {"goTo", [&] { db.goTo(1); }},
      {"skip", [&] { db.skip(); }},
      {"markDeleted", [&] { db.markDeleted(); }},
      {"pack", [&] { db.pack(); }},
      {"forEachRecord", [&] { db.forEachRecord([] {}); }},
      {"setRelation", [&] { db.setRelation("2"); }},
  };
  for (const auto& [name, command] : commands) {
    EXPECT_THROW(command(), RunStopped) << name;
    Failure failure = onlyFailure();
    EXPECT_EQ(failureMessage(failure), "Error DBCMD/2001  Workarea not in use: "s + name);
    EXPECT_FALSE(failure.canRetry || failure.canDefault);
  }
  // getField raises the missing-variable failure instead of the workarea one.
  EXPECT_THROW(db.getField("W"), RunStopped);
  EXPECT_EQ(onlyFailure().genericCode, kNoVariable);
}

// Records 2 and 4 are marked deleted yet still visited; with the condition only 4 and 5 are.
// Either way the visit leaves the pointer at the end position, 6, and marking leaves the count at
// 5.
TEST_F(WorkAreasTest, ForEachRecordVisitsDeletedRecordsAndHonoursTheCondition) {
  makeTable("t", {"A", "B", "C", "D", "E"});
  db.openTable("t");
  db.goTo(2);
  db.markDeleted();
  db.goTo(4);
  db.markDeleted();
  EXPECT_EQ(visited(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(visited([&] { return db.recordNumber() > 3; }), (std::vector<std::int64_t>{4, 5}));
  EXPECT_EQ(db.recordNumber(), 6);
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.recordCount(), 5);
}

// Record 1 copies X, record 2 Y and record 3 Z from area 2, which the action moves on each time;
// record 2 is marked, so pack leaves X and Z.
TEST_F(WorkAreasTest, ForEachRecordActionsWriteAndMarkTheirRecordAndMayUseOtherAreas) {
  makeTable("t", {"A", "B", "C"});
  makeTable("u", {"X", "Y", "Z"});
  db.selectArea(2);
  db.openTable("u");
  db.selectArea(1);
  db.openTable("t");
  db.forEachRecord([&] {
    db.putField("W", db.getField("B", "W").text());
    db.selectArea(2);  // the visit goes on in area 1 all the same
    db.skip();
    db.selectArea(1);
    if (db.recordNumber() == 2) db.markDeleted();
  });
  db.pack();
  EXPECT_EQ(db.recordCount(), 2);
  EXPECT_EQ(db.getField("W").text(), "X    ");
  db.goTo(2);
  EXPECT_EQ(db.getField("W").text(), "Z    ");
}

// Pack with nothing marked leaves the bytes unchanged but still moves the pointer from the bottom
// to record 1.
TEST_F(WorkAreasTest, PackWithNothingMarkedLeavesTheFileAsItWas) {
  makeTable("t", {"A", "B"});
  const std::string before = fileBytes("t.dbf");
  db.openTable("t");
  db.goBottom();
  db.pack();
  EXPECT_EQ(db.recordNumber(), 1);
  db.closeArea();
  EXPECT_EQ(fileBytes("t.dbf"), before);
}

// After packing every record the file is the 98-byte header and the end mark.
TEST_F(WorkAreasTest, PackingEveryRecordLeavesAnEmptyTableAtItsEnd) {
  makeTable("t", {"A", "B"});
  db.openTable("t");
  db.forEachRecord([&] { db.markDeleted(); });
  db.pack();
  EXPECT_TRUE(db.atEnd());
  EXPECT_EQ(db.recordCount(), 0);
  EXPECT_EQ(fileBytes("t.dbf").size(), 99u);
}

// getField with an area letter or alias reads the record that area is on, the field name in any
// case; the current area stays 1 even when the field is unknown.
TEST_F(WorkAreasTest, AnotherAreasFieldIsReadWithoutChangingTheCurrentArea) {
  makeTable("t", {"A"});
  makeTable("margins", {"M", "N"});
  db.selectArea("B");
  db.openTable("margins");
  db.goTo(2);
  db.selectArea(1);
  db.openTable("t");
  EXPECT_EQ(db.getField("B", "N").number().integerValue(), 20);
  EXPECT_EQ(db.getField("MARGINS", "w").text(), "N    ");
  EXPECT_EQ(db.currentArea(), 1);
  EXPECT_THROW(db.getField("B", "NOSUCH"), RunStopped);
  EXPECT_EQ(db.currentArea(), 1);
}

// setRelation in area 1 makes area 2 follow it by record number: parent record 2 puts the child on
// 2, record 3 lies past the child's two records and puts it at its end, and the parent's end puts
// the child on 3, its own end. The child moves when it is read, so a relation ended before any
// read leaves it where it was.
TEST_F(WorkAreasTest, ChildFollowsItsParentByRecordNumber) {
  makeTable("parent", {"P1", "P2", "P3"});
  makeTable("child", {"C1", "C2"});
  db.selectArea(2);
  db.openTable("child");
  db.selectArea(1);
  db.openTable("parent");
  db.setRelation("2");
  db.goTo(2);
  EXPECT_EQ(db.getField("B", "W").text(), "C2   ");
  db.goTo(3);  // beyond the child's records
  EXPECT_TRUE(db.getField("B", "N").number().integerValue() == 0);
  db.selectArea(2);
  EXPECT_TRUE(db.atEnd());
  db.selectArea(1);
  db.goTo(4);  // the parent at its end puts the child at its end
  db.selectArea(2);
  EXPECT_EQ(db.recordNumber(), 3);
  db.selectArea(1);
  db.goTop();
  db.clearRelations();
  db.skip();
  db.selectArea(2);
  EXPECT_EQ(db.recordNumber(), 3);  // the child was not read before the relation ended
}

// Area 1 follows area 2 and area 2 follows area 3, so moving area 3 reaches area 1 through area 2.
TEST_F(WorkAreasTest, ChainOfThreeAreasLinesUpOnTheSameRecordNumber) {
  for (const char* name : {"one", "two", "three"}) makeTable(name, {"A", "B", "C", "D"});
  db.selectArea(1);
  db.openTable("one");
  db.selectArea(2);
  db.openTable("two");
  db.selectArea(3);
  db.openTable("three");
  db.selectArea(2);
  db.setRelation("1");
  db.selectArea(3);
  db.setRelation("2");
  db.goTo(3);
  db.selectArea(1);  // reading the grandchild first brings the child in step
  EXPECT_EQ(db.recordNumber(), 3);
  db.selectArea(2);
  EXPECT_EQ(db.recordNumber(), 3);
  db.selectArea(3);
  db.skip();
  // Skipping area 3 to record 4 brings area 1, read through A, to record 4, whose N is 40.
  EXPECT_EQ(db.getField("A", "N").number().integerValue(), 40);
  db.selectArea(2);
  db.closeArea();  // the relations through area 2 end with its table
  db.selectArea(3);
  db.goTop();
  // With area 2 closed, goTop in area 3 no longer moves area 1, which stays on 4.
  db.selectArea(1);
  EXPECT_EQ(db.recordNumber(), 4);
}

// After closeAllAreas area 1 is current, so the reopened table lands there under its alias T.
TEST_F(WorkAreasTest, CloseAllAreasMakesAreaOneCurrent) {
  makeTable("t", {"A"});
  db.selectArea(5);
  db.openTable("t");
  db.closeAllAreas();
  EXPECT_EQ(db.currentArea(), 1);
  db.openTable("t");
  EXPECT_EQ(db.areaOf("T"), 1);
}

// fieldName counts from 1; 0 and positions past the last field give an empty name.
TEST_F(WorkAreasTest, FieldNamesByPosition) {
  makeTable("t", {});
  db.openTable("t");
  EXPECT_EQ(db.fieldCount(), 2);
  EXPECT_EQ(db.fieldName(1), "W");
  EXPECT_EQ(db.fieldName(2), "N");
  EXPECT_EQ(db.fieldName(0), "");
  EXPECT_EQ(db.fieldName(3), "");
}

// Area 1 held t before; the failed open, answered Default, leaves it with no table at all rather
// than with t.
TEST_F(WorkAreasTest, OpenFailureWithDefaultLeavesTheAreaEmpty) {
  makeTable("t", {"A"});
  db.openTable("t");
  answer = [](const Failure&) { return decide(Decision::Default); };
  db.openTable("missing");
  EXPECT_EQ(failureMessage(onlyFailure()), "Error TABLES/1001  Open error: missing.dbf");
  EXPECT_EQ(db.table(), nullptr);
  EXPECT_EQ(db.recordCount(), 0);
}

}  // namespace
}  // namespace coword
