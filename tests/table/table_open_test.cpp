// Opening table files: what the store accepts, the failures a damaged or
// unavailable file raises, and exclusive use against another process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/test_disk.h"
#include "table/table.h"

namespace coword {
namespace {

using namespace std::string_literals;
using testing::decide;
using testing::fileBytes;
using testing::writeFileBytes;

// Tests here set answer to decide each raised failure and read the raised ones back through
// failures and onlyFailure(), all from StoreTest; where no answer is set, the default handling
// decides.
class TableOpenTest : public testing::StoreTest {
 protected:
  // A table with the fields W (C 3) and N (N 4) and the records ABC/12 and XYZ/7.
  std::string sampleTable() {
    // The file comes to 115 bytes: a 98-byte header, two 8-byte records (deletion mark, 3 bytes of
    // W, 4 of N) and one end mark; the damage tests below patch offsets in this layout.
    auto table = Table::create("t.dbf", {{"W", FieldType::Character, 3, 0},
                                         {"N", FieldType::Numeric, 4, 0}});
    table->appendBlank();
    table->setText(0, "ABC");
    table->setNumber(1, Number::integer(12));
    table->appendBlank();
    table->setText(0, "XYZ");
    table->setNumber(1, Number::integer(7));
    // Closing writes the table out, so the bytes read back next are the whole file.
    table->close();
    return fileBytes("t.dbf");
  }
};

TEST_F(TableOpenTest, DamagedFilesRaiseTheirFailureAndOpenNothing) {
  const std::string good = sampleTable();
  ASSERT_EQ(good.size(), 98u + 2 * 8 + 1);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case damages its own copy of good in one place: byte 0 holds the version, bytes 8 and 9
  // the header length, 10 and 11 the record length, and the first field descriptor starts at byte
  // 32 with its type letter 11 bytes in.
  std::string unknownVersion = good;
  unknownVersion[0] = 0x04;
  std::string unknownType = good;
  unknownType[32 + 11] = 'D';
  std::string lowerCaseType = good;
  lowerCaseType[32 + 11] = 'c';
  std::string hugeHeaderLength = good;
  // 0xFFFF as the header length lies far past the 115 bytes the file has.
  hugeHeaderLength[8] = hugeHeaderLength[9] = '\xFF';
  std::string zeroRecordLength = good;
  zeroRecordLength[10] = zeroRecordLength[11] = 0;
  std::string shortRecordLength = good;
  shortRecordLength[10] = 5;  // the fields need 1 + 3 + 4
  // 31 bytes stop one short of the 32-byte fixed header, and 60 bytes stop inside the first
  // descriptor, which runs from byte 32 to 63.
  const Case cases[] = {
      {"empty file", ""},
      {"header cut short", good.substr(0, 31)},
      {"unknown version", unknownVersion},
      {"descriptors cut short", good.substr(0, 60)},
      {"unknown field type", unknownType},
      {"lower-case type letter", lowerCaseType},
      {"header length beyond the file", hugeHeaderLength},
      {"record length 0", zeroRecordLength},
      {"fields beyond the record length", shortRecordLength},
  };
  // Answering Default makes open give up and return null instead of stopping the run, so every
  // case can be checked in one loop.
  answer = [](const Failure&) { return decide(Decision::Default); };
  for (const Case& c : cases) {
    writeFileBytes("t.dbf", c.bytes);
    EXPECT_EQ(Table::open("t.dbf"), nullptr) << c.what;
    Failure failure = onlyFailure();
    EXPECT_EQ(failureMessage(failure), "Error TABLES/1012  Corruption detected: t.dbf") << c.what;
    EXPECT_TRUE(failure.canRetry && failure.canDefault) << c.what;
  }
}

// Each copy still holds two whole records because the count comes from the bytes after the header:
// 114 bytes give (114 − 98) / 8 = 2, and 118 bytes give 20 / 8 = 2 with four bytes of a third left
// over.
TEST_F(TableOpenTest, RecordCountComesFromTheFileSize) {
  const std::string good = sampleTable();
  std::string staleCount = good;
  staleCount[4] = 100;  // a header count larger than the file
  // Dropping the last byte removes the end mark; appending four bytes after that leaves a partial
  // third record.
  std::string noEndMark = good.substr(0, good.size() - 1);
  std::string partialRecord = good.substr(0, good.size() - 1) + "  12";
  for (const std::string& bytes : {staleCount, noEndMark, partialRecord}) {
    writeFileBytes("t.dbf", bytes);
    auto table = Table::open("t.dbf");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->recordCount(), 2u);
    // Record 3 is the end position, one past the last, where W reads as three blanks.
    table->goTo(2);
    EXPECT_EQ(table->text(0), "XYZ");
    table->goTo(3);
    EXPECT_TRUE(table->atEnd());
    EXPECT_EQ(table->text(0), "   ");
  }
  // None of these files raises a failure, whatever its count bytes say.
  EXPECT_TRUE(failures.empty());
}

// A table without fields has one-byte records, the deletion mark alone, so its end mark is exactly
// one record long and the count must not take it for a record.
TEST_F(TableOpenTest, EndMarkOfATableWithoutFieldsIsNoRecord) {
  {
    // Leaving the block destroys the table before the file is opened again.
    auto table = Table::create("none.dbf", {});
    ASSERT_NE(table, nullptr);
  }
  EXPECT_EQ(Table::open("none.dbf")->recordCount(), 0u);
  {
    auto table = Table::open("none.dbf");
    table->appendBlank();
    table->appendBlank();
  }
  // The header here is 34 bytes; the two records are one blank each, then the end mark.
  EXPECT_EQ(fileBytes("none.dbf").substr(34), "  \x1A");
  EXPECT_EQ(Table::open("none.dbf")->recordCount(), 2u);
  // Without its end mark the same file holds the same two records.
  writeFileBytes("none.dbf", fileBytes("none.dbf").substr(0, 36));
  EXPECT_EQ(Table::open("none.dbf")->recordCount(), 2u);
  EXPECT_TRUE(failures.empty());
}

// Only the version byte changes; each listed value opens with the pointer on record 1, whose N is
// 12.
TEST_F(TableOpenTest, EveryKnownVersionByteOpens) {
  const std::string good = sampleTable();
  for (unsigned char version :
       {0x03, 0x07, 0x83, 0x87, 0xF5, 0xE5, 0x06, 0x86, 0xE6, 0xF6, 0x30, 0x31, 0x32}) {
    std::string bytes = good;
    bytes[0] = static_cast<char>(version);
    writeFileBytes("t.dbf", bytes);
    auto table = Table::open("t.dbf");
    ASSERT_NE(table, nullptr) << int(version);
    EXPECT_EQ(table->number(1).integerValue(), 12);
  }
  EXPECT_TRUE(failures.empty());
}

// Descriptors are read in 32-byte slots after the 32-byte header, until the 0x0D terminator or
// until less than a whole slot is left before the header length.
TEST_F(TableOpenTest, DescriptorsEndAtTheTerminatorOrWhereNoWholeSlotIsLeft) {
  const std::string good = sampleTable();
  std::string noTerminator = good;
  // Byte 96 is the terminator after the two descriptors; with it overwritten only 2 bytes remain
  // before the 98-byte header end, no whole slot, so reading stops at two fields.
  noTerminator[32 + 64] = 'x';
  std::string earlyTerminator = good;
  earlyTerminator[32 + 32] = 0x0D;  // N is no field now: records still 8 bytes apart
  std::string shortHeader = good;
  // Header length 80 leaves room for one descriptor after the fixed header; records then start at
  // byte 80, and the 35 bytes after it hold four whole 8-byte records.
  shortHeader[8] = 32 + 32 + 16;  // no room for the second descriptor
  struct Case {
    std::string bytes;
    int fields;
    std::uint32_t records;
  };
  for (const Case& c : {Case{noTerminator, 2, 2}, Case{earlyTerminator, 1, 2},
                        Case{shortHeader, 1, 4}}) {
    writeFileBytes("t.dbf", c.bytes);
    auto table = Table::open("t.dbf");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->fieldCount(), c.fields);
    EXPECT_EQ(table->recordCount(), c.records);
  }
}

// The header is read in one go up to 126 fields, and in a second read past
// that: tables on both sides of the line open whole.
TEST_F(TableOpenTest, TablesOfEveryWidthOpenWhole) {
  // Names run V1, V2, and so on, so the last name tells whether every descriptor was read.
  const auto nameOf = [](int i) { return std::string("V").append(std::to_string(i)); };
  // 126 and 127 fall on either side of the one-read line named above; 1 and 1023 are the narrowest
  // case and a far wider one.
  for (const int fieldCount : {1, 126, 127, 1023}) {
    std::vector<FieldSpec> fields;
    for (int i = 1; i <= fieldCount; ++i) fields.push_back({nameOf(i), FieldType::Numeric, 4, 0});
    {
      auto table = Table::create("wide.dbf", fields);
      ASSERT_NE(table, nullptr);
      table->appendBlank();
      table->setNumber(fieldCount - 1, Number::integer(fieldCount));
    }
    auto table = Table::open("wide.dbf");
    ASSERT_NE(table, nullptr) << fieldCount;
    EXPECT_EQ(table->fieldCount(), fieldCount);
    EXPECT_EQ(table->recordCount(), 1u) << fieldCount;
    EXPECT_EQ(table->fields().back().name, nameOf(fieldCount));
    EXPECT_EQ(table->number(fieldCount - 1).integerValue(), fieldCount);
    // The table is closed before its file is removed, so each width starts from a new file; remove
    // returns 0 on success.
    table.reset();
    ASSERT_EQ(std::remove("wide.dbf"), 0);
  }
  EXPECT_TRUE(failures.empty());
}

// Only the absence of a crash is checked: any open that succeeds is walked through every record
// and field.
TEST_F(TableOpenTest, RandomlyDamagedFilesNeverCrash) {
  const std::string good = sampleTable();
  // The fixed seed makes every run damage the files the same way.
  std::mt19937 random(2024);
  answer = [](const Failure&) { return decide(Decision::Default); };
  for (int round = 0; round < 400; ++round) {
    // A prefix of 0 to 115 bytes, then one to four bytes overwritten at random places; an empty
    // prefix gets no changes.
    std::string bytes = good.substr(0, random() % (good.size() + 1));
    for (int flips = random() % 4; flips >= 0 && !bytes.empty(); --flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    writeFileBytes("t.dbf", bytes);
    if (auto table = Table::open("t.dbf")) {
      // The walk starts at record 1 and stops at the end position, reading each field as text and
      // the numeric ones also as numbers.
      for (table->goTo(1); !table->atEnd(); table->goTo(table->recordNumber() + 1)) {
        for (int field = 0; field < table->fieldCount(); ++field) {
          (void)table->text(field);
          if (table->fields()[static_cast<std::size_t>(field)].isNumeric()) {
            (void)table->number(field);
          }
        }
      }
    }
  }
}

// The first ask (tries 0) finds no file and retries; the second (tries 1) writes the file back
// before retrying, so the third attempt opens and exactly two failures are recorded.
TEST_F(TableOpenTest, MissingFileAsksAndRetryOpensItOnceItIsThere) {
  const std::string good = sampleTable();
  disk().remove("t.dbf");
  answer = [&](const Failure& failure) {
    if (failure.tries == 1) writeFileBytes("t.dbf", good);
    return decide(Decision::Retry);
  };
  auto table = Table::open("t.dbf");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failureMessage(failures[0]), "Error TABLES/1001  Open error: t.dbf");
  EXPECT_EQ(failureNote(failures[0]), "(DOS Error 2)");
  EXPECT_EQ(failures[1].tries, 1);
}

// No answer is set, so the default handling decides: for a missing file it records the failure
// with system code 2 and stops the run with RunStopped.
TEST_F(TableOpenTest, MissingFileUnderTheDefaultHandlingEndsTheRunOnQuit) {
  EXPECT_THROW(Table::open("missing.dbf"), RunStopped);
  EXPECT_EQ(onlyFailure().systemCode, 2);
}

// A child process holds an exclusive flock on the table while the parent opens it; two pipes order
// the steps, the child reporting the lock and then waiting for the parent's byte before it exits.
TEST_F(TableOpenTest, TableHeldByAnotherProcessFailsSilently) {
  sampleTable();
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports 'y' only if the exclusive lock was taken.
    int fd = ::open("t.dbf", O_RDWR);
    char done = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    (void)!::write(toParent[1], &done, 1);
    (void)!::read(toChild[0], &done, 1);  // hold the lock until the parent is done
    ::_exit(0);
  }
  char locked = 0;
  // Blocking on this read keeps the parent from opening the table before the child holds the lock.
  ASSERT_EQ(::read(toParent[0], &locked, 1), 1);
  ASSERT_EQ(locked, 'y');

  EXPECT_EQ(Table::open("t.dbf"), nullptr);  // the default handling decides, silently
  Failure failure = onlyFailure();
  // A file held by another process fails with system code 32 and sets the network error flag.
  EXPECT_EQ(failure.systemCode, 32);
  EXPECT_EQ(failureMessage(failure), "Error TABLES/1001  Open error: t.dbf");
  EXPECT_TRUE(networkErrorFlag());
  // Creating over it fails too, and leaves the other process's file whole.
  answer = [](const Failure&) { return decide(Decision::Default); };
  // The create fails with the same code 32, and the file keeps the 115 bytes sampleTable wrote.
  EXPECT_EQ(Table::create("t.dbf", {{"X", FieldType::Character, 1, 0}}), nullptr);
  EXPECT_EQ(onlyFailure().systemCode, 32);
  EXPECT_EQ(fileBytes("t.dbf").size(), 115u);

  (void)!::write(toChild[1], "x", 1);
  // After the byte the child exits and waitpid reaps it; with the child gone its lock is released,
  // so the last open succeeds.
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  EXPECT_NE(Table::open("t.dbf"), nullptr);
}

// TestDisk makes opens of both names fail with EACCES: on an existing file that becomes code 32
// and the network flag without asking, while on a file that does not exist it becomes code 5 and
// the default handling stops the run.
TEST_F(TableOpenTest, ExistingTableThisProcessMayNotWriteFailsWithCode32) {
  sampleTable();
  testing::TestDisk faults;
  faults.failOpen("t.dbf", EACCES);
  faults.failOpen("gone.dbf", EACCES);
  EXPECT_EQ(Table::open("t.dbf"), nullptr);
  EXPECT_EQ(onlyFailure().systemCode, 32);
  EXPECT_TRUE(networkErrorFlag());
  // A file that is not there is no table in use: that failure asks.
  EXPECT_THROW(Table::open("gone.dbf"), RunStopped);
  EXPECT_EQ(onlyFailure().systemCode, 5);
}

}  // namespace
}  // namespace coword
