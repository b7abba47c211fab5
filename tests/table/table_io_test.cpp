// When bytes reach the file, how many writes it takes, the bulk record
// access, and what a failing disk leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/table_files.h"
#include "support/test_disk.h"
#include "table/record_scanner.h"
#include "table/table.h"

namespace coword {
namespace {

using testing::decide;
using testing::little32;
using testing::fileBytes;

class TableIoTest : public testing::StoreTest {
 protected:
  static std::vector<FieldSpec> numbers(int count) {
    std::vector<FieldSpec> fields;
    for (int i = 1; i <= count; ++i) {
      std::string name = "V";
      name += std::to_string(i);
      fields.push_back({name, FieldType::Numeric, 4, 0});
    }
    return fields;
  }

  // The file is a whole table: the header count matches the records, and the
  // end mark follows them.
  static void expectWellFormed(const std::string& path, std::uint32_t records) {
    auto table = Table::open(path);
    ASSERT_NE(table, nullptr);
    const std::string bytes = fileBytes(path);
    EXPECT_EQ(little32(bytes, 4), records);
    EXPECT_EQ(bytes.size(), table->headerLength() + records * table->recordLength() + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
  }
};

TEST_F(TableIoTest, ChangedRecordReachesTheFileWhenThePointerMoves) {
  auto table = Table::create("t.dbf", numbers(2));
  table->appendBlank();
  table->appendBlank();
  table->flush();
  const std::uint32_t first = table->headerLength();
  table->goTo(1);
  table->setNumber(0, Number::integer(7));
  table->goTo(2);
  EXPECT_EQ(fileBytes("t.dbf").substr(first, 9), "    7    ");
  table->setNumber(1, Number::integer(8));
  table->appendBlank();
  EXPECT_EQ(fileBytes("t.dbf").substr(first + 9, 9), "        8");
  table->goTo(1);
  table->markDeleted();
  table->pack();
  EXPECT_EQ(table->recordCount(), 2u);
  EXPECT_EQ(fileBytes("t.dbf").substr(first, 19), "        8         \x1A");
}

TEST_F(TableIoTest, OneWritePerRecordNotPerField) {
  testing::TestDisk faults;
  auto table = Table::create("t.dbf", numbers(100));
  table->appendBlank();
  const int before = faults.writes();
  for (int field = 0; field < 100; ++field) table->setNumber(field, Number::integer(field));
  table->appendBlank();
  EXPECT_EQ(faults.writes() - before, 2);  // the record with the end mark, then its count

  std::vector<char> block(1000 * table->recordLength(), ' ');
  const int beforeBlock = faults.writes();
  table->appendRecords(block.data(), 1000);
  // The pending blank record and its count, then the block, its end mark and its count.
  EXPECT_EQ(faults.writes() - beforeBlock, 5);
  EXPECT_EQ(table->recordCount(), 1002u);
  EXPECT_EQ(table->recordNumber(), 1002u);

  // A few records go with their end mark in one write.
  const int beforeFew = faults.writes();
  table->appendRecords(block.data(), 3);
  EXPECT_EQ(faults.writes() - beforeFew, 2);
  table->close();
  expectWellFormed("t.dbf", 1005);
}

// Every record rewritten in memory reaches the file a block (about 1 MiB) to
// a write, after the current record's change that was still pending.
TEST_F(TableIoTest, RewritingEveryRecordWritesBlocksAndKeepsAPendingChange) {
  testing::TestDisk faults;
  auto table = Table::create("t.dbf", numbers(100));  // records of 401 bytes
  const std::uint32_t records = 3000;                 // 1.2 MB: two blocks
  std::vector<char> block(records * table->recordLength(), ' ');
  table->appendRecords(block.data(), records);
  table->goTo(5);
  table->setNumber(1, Number::integer(55));
  const int before = faults.writes();
  std::int64_t visited = 0;
  table->rewriteEveryRecord(
      [&](char* record) { EXPECT_TRUE(table->putNumber(record, 0, Number::integer(++visited))); });
  EXPECT_EQ(faults.writes() - before, 3);  // the pending record, then two blocks
  EXPECT_EQ(visited, records);
  EXPECT_TRUE(table->atEnd());
  for (std::uint32_t n : {1u, 5u, 2614u, 2615u, records}) {
    table->goTo(n);
    EXPECT_EQ(table->number(0).integerValue(), n) << n;
    EXPECT_EQ(table->number(1).integerValue(), n == 5 ? 55 : 0) << n;
  }
  table->close();
  expectWellFormed("t.dbf", records);
  auto reopened = Table::open("t.dbf");
  reopened->goTo(records);
  EXPECT_EQ(reopened->number(0).integerValue(), records);
}

TEST_F(TableIoTest, ClosingANewTableAfterItsCountFollowedWritesNothingMore) {
  testing::TestDisk faults;
  auto table = Table::create("t.dbf", numbers(2));
  std::vector<char> block(3 * table->recordLength(), ' ');
  table->appendRecords(block.data(), 3);
  const int before = faults.writes();
  table->close();
  EXPECT_EQ(faults.writes(), before);  // header, end mark and length are already right
  expectWellFormed("t.dbf", 3);

  // A table opened from disk gets its header rewritten whole after appends.
  table = Table::open("t.dbf");
  table->appendRecords(block.data(), 1);
  const int beforeReopened = faults.writes();
  table->close();
  EXPECT_GT(faults.writes(), beforeReopened);
  expectWellFormed("t.dbf", 4);
}

// Records visited one at a time come from a block read ahead; a change
// written back is what every later visit reads.
TEST_F(TableIoTest, RecordsReadAheadFollowTheChangesWrittenBack) {
  auto table = Table::create("t.dbf", numbers(1));
  std::vector<char> block(40 * table->recordLength(), ' ');
  table->appendRecords(block.data(), 40);
  for (std::uint32_t n = 1; n <= 40; ++n) {
    table->goTo(n);
    if (n % 7 == 0) table->setNumber(0, Number::integer(n));
  }
  table->goTo(14);
  table->markDeleted();
  for (std::uint32_t n = 1; n <= 40; ++n) {
    table->goTo(n);
    EXPECT_EQ(table->number(0).integerValue(), n % 7 == 0 ? n : 0) << n;
    EXPECT_EQ(table->isDeleted(), n == 14) << n;
  }
  table->close();
  auto reopened = Table::open("t.dbf");
  reopened->goTo(21);
  EXPECT_EQ(reopened->number(0).integerValue(), 21);
}

// Between two operations the file is a whole table: the header counts exactly
// the records in the file and the end mark follows them, so that a run ended
// at any moment (killed, or the machine off) leaves a table that other
// programs read whole.
TEST_F(TableIoTest, FileIsAWholeTableAfterEveryOperation) {
  auto table = Table::create("t.dbf", numbers(2));
  const std::uint32_t header = table->headerLength(), record = table->recordLength();
  std::vector<char> block(3 * record, ' ');
  const struct {
    const char* operation;
    std::function<void()> run;
    std::uint32_t records;  // in the file and in its header
  } steps[] = {
      {"create", [] {}, 0},
      // A new record reaches the file with the next move.
      {"append blank", [&] { table->appendBlank(); }, 0},
      {"second append blank", [&] { table->appendBlank(); }, 1},
      {"field, then move",
       [&] {
         table->setNumber(0, Number::integer(5));
         table->goTo(1);
       },
       2},
      {"append a block", [&] { table->appendRecords(block.data(), 3); }, 5},
      {"change in place",
       [&] {
         table->goTo(2);
         table->setNumber(1, Number::integer(1));
         table->goTo(3);
       },
       5},
      {"flush", [&] { table->flush(); }, 5},
      {"append after flush", [&] { table->appendRecord(block.data()); }, 6},
      {"pack",
       [&] {
         table->goTo(4);
         table->markDeleted();
         table->pack();
       },
       5},
  };
  for (const auto& step : steps) {
    step.run();
    const std::string bytes = fileBytes("t.dbf");
    EXPECT_EQ(little32(bytes, 4), step.records) << step.operation;
    EXPECT_EQ(bytes.size(), header + step.records * record + 1) << step.operation;
    EXPECT_EQ(bytes.back(), '\x1A') << step.operation;
  }
  table->close();
  expectWellFormed("t.dbf", 5);
}

// Quitting when the disk takes no more writes, after records went in with
// their end mark but before their count could follow. Every reader must then
// find the same records: a count that did not land leaves the new records
// uncounted, and closing cuts them; a short write lands the count's low bytes,
// which at this size hold the whole new count.
TEST_F(TableIoTest, QuitBeforeTheCountFollowsLeavesTheRecordsTheCountSays) {
  struct Case {
    bool shortWrite;
    std::uint32_t records;
    bool endMark;
  };
  for (const Case& c : {Case{false, 2, false}, Case{true, 5, true}}) {
    {
      testing::TestDisk faults;
      auto table = Table::create("t.dbf", numbers(1));
      std::vector<char> block(3 * table->recordLength(), ' ');
      table->appendRecords(block.data(), 2);
      faults.failWritesAfter(1, ENOSPC, c.shortWrite);  // the block goes in, nothing after it
      answer = [](const Failure&) { return decide(Decision::Break); };
      EXPECT_THROW(table->appendRecords(block.data(), 3), RunStopped);
      EXPECT_EQ(failureMessage(onlyFailure()), "Error TABLES/1011  Write error: t.dbf");
      table.reset();  // closing quietly, the disk still failing
    }
    const std::string bytes = fileBytes("t.dbf");
    auto reopened = Table::open("t.dbf");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(little32(bytes, 4), c.records) << c.shortWrite;
    EXPECT_EQ(reopened->recordCount(), c.records) << c.shortWrite;
    EXPECT_EQ(bytes.size(), reopened->headerLength() + c.records * reopened->recordLength() +
                                (c.endMark ? 1 : 0))
        << c.shortWrite;
    reopened.reset();
    disk().remove("t.dbf");
  }
}

TEST_F(TableIoTest, BulkRecordsGoInAndComeBackInBlocks) {
  auto table = Table::create("t.dbf", {{"W", FieldType::Character, 2, 0}});
  std::string records;
  for (int i = 0; i < 50; ++i) {
    records += ' ';
    records += static_cast<char>('a' + i % 26);
    records += static_cast<char>('A' + i / 26);
  }
  table->appendRecords(records.data(), 50);
  table->goTo(3);
  table->replaceRecord("*zz");
  std::vector<char> out;
  EXPECT_EQ(table->readRecords(2, 3, out), 3u);
  EXPECT_EQ(std::string(out.begin(), out.end()), " bA*zz dA");
  EXPECT_EQ(table->readRecords(49, 10, out), 2u);
  EXPECT_EQ(table->readRecords(51, 1, out), 0u);

  RecordScanner scanner(*table, 7 * 3);  // seven records a block
  std::string seen;
  while (const char* record = scanner.next()) seen.append(record, 3);
  records.replace(6, 3, "*zz");
  EXPECT_EQ(seen, records);
  EXPECT_EQ(scanner.recordNumber(), 50u);
  EXPECT_EQ(table->recordNumber(), 3u);
  EXPECT_TRUE(table->isDeleted());
}

TEST_F(TableIoTest, FullDiskAsksForRetryAndTheRecordArrivesOnceThereIsRoom) {
  testing::TestDisk faults;
  auto table = Table::create("t.dbf", numbers(1));
  faults.failWritesAfter(0);
  answer = [&](const Failure& failure) {
    if (failure.tries == 1) faults.heal();
    return decide(Decision::Retry);
  };
  table->appendBlank();
  table->setNumber(0, Number::integer(42));
  table->appendBlank();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failureMessage(failures[0]), "Error TABLES/1011  Write error: t.dbf");
  EXPECT_EQ(failureNote(failures[0]), "(DOS Error 112)");
  table->close();
  expectWellFormed("t.dbf", 2);
}

TEST_F(TableIoTest, QuittingOnAFullDiskLeavesAWholeTable) {
  for (bool shortWrite : {false, true}) {
    failures.clear();
    {
      testing::TestDisk faults;
      auto table = Table::create("t.dbf", numbers(3));
      for (int i = 0; i < 5; ++i) table->appendBlank();
      table->flush();
      faults.fillUp(shortWrite);
      table->goTo(2);
      table->setNumber(0, Number::integer(2));  // a change in place still fits
      answer = [](const Failure&) { return decide(Decision::Break); };
      table->appendBlank();
      EXPECT_THROW(table->appendBlank(), RunStopped);
      EXPECT_EQ(onlyFailure().systemCode, 112);
      std::vector<char> block(4 * table->recordLength(), ' ');
      EXPECT_THROW(table->appendRecords(block.data(), 4), RunStopped);
      // The table closes on the way out of the run, the disk still full.
      table.reset();
    }
    expectWellFormed("t.dbf", 5);
    auto reopened = Table::open("t.dbf");
    reopened->goTo(2);
    EXPECT_EQ(reopened->number(0).integerValue(), 2);
  }
}

TEST_F(TableIoTest, CreateFailuresLeaveNoFile) {
  testing::TestDisk faults;
  answer = [](const Failure&) { return decide(Decision::Default); };
  faults.failOpen("t.dbf", EACCES);
  EXPECT_EQ(Table::create("t.dbf", numbers(1)), nullptr);
  Failure refused = onlyFailure();
  EXPECT_EQ(failureMessage(refused), "Error TABLES/1004  Create error: t.dbf");
  EXPECT_EQ(refused.systemCode, 5);
  EXPECT_TRUE(refused.canRetry && refused.canDefault);

  faults.clearOpenFaults();
  faults.failWritesAfter(0);
  EXPECT_EQ(Table::create("t.dbf", numbers(1)), nullptr);
  EXPECT_EQ(onlyFailure().systemCode, 112);
  EXPECT_FALSE(disk().exists("t.dbf"));
}

}  // namespace
}  // namespace coword
