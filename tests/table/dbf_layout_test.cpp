// The bytes of table files as the store writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/table_files.h"
#include "table/dbf_format.h"
#include "table/table.h"

namespace coword {
namespace {

using namespace std::string_literals;
using testing::little16;
using testing::little32;
using testing::fileBytes;

// The three date bytes of a file header: years since 1900, month and day, for a file the store
// creates today.
std::string dateBytes() {
  dbf::Date today = dbf::today();
  return {static_cast<char>(today.year - 1900), static_cast<char>(today.month),
          static_cast<char>(today.day)};
}

// One 32-byte field descriptor: name zero-padded to 11 bytes, type, 4 zero bytes, bytes 16 and 17,
// then 14 zeros.
std::string descriptor(const std::string& name, char type, int byte16, int byte17) {
  return name + std::string(11 - name.size(), '\0') + type + std::string(4, '\0') +
         static_cast<char>(byte16) + static_cast<char>(byte17) + std::string(14, '\0');
}

// Field names are lowercase here, so the store's uppercasing is part of what the tests cover.
std::vector<FieldSpec> numericFields(int count, int width, int decimals = 0) {
  std::vector<FieldSpec> fields;
  for (int i = 1; i <= count; ++i) {
    std::string name = "v";
    name += std::to_string(i);
    fields.push_back({name, FieldType::Numeric, width, decimals});
  }
  return fields;
}

class DbfLayoutTest : public testing::StoreTest {};

TEST_F(DbfLayoutTest, NewWordListTableIsHeaderDescriptorsTerminatorAndEndMark) {
  ASSERT_NE(Table::create("words.dbf", {{"word", FieldType::Character, 40, 0},
                                        {" VarName ", FieldType::Character, 10, 0}}),
            nullptr);
  // The header length 0x62 is 98 = 32 + 2 * 32 + 2, the last two being 0x0D and a zero byte. The
  // record length 0x33 is 51 = 1 deletion flag + 40 + 10. The name " VarName " is stored trimmed
  // and uppercased.
  const std::string expected = "\x03"s + dateBytes() + "\0\0\0\0"s + "\x62\x00\x33\x00"s +
                               std::string(20, '\0') + descriptor("WORD", 'C', 40, 0) +
                               descriptor("VARNAME", 'C', 10, 0) + "\x0D\x00\x1A"s;
  ASSERT_EQ(expected.size(), 99u);
  EXPECT_EQ(fileBytes("words.dbf"), expected);
}

TEST_F(DbfLayoutTest, CharacterFieldWiderThan255KeepsItsHighByteInTheDecimalsPlace) {
  // 80 + 5 * 256 = 1360: the low byte 80 sits in the width place and 5 in the decimals place. The
  // record is 1361 bytes with its deletion flag.
  ASSERT_NE(Table::create("lines.dbf", {{"LINE", FieldType::Character, 80 + 5 * 256, 0}}), nullptr);
  const std::string bytes = fileBytes("lines.dbf");
  EXPECT_EQ(bytes.substr(32, 32), descriptor("LINE", 'C', 80, 5));
  auto reopened = Table::open("lines.dbf");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->fields()[0].width, 1360);
  EXPECT_EQ(reopened->recordLength(), 1361u);
}

TEST_F(DbfLayoutTest, HeaderLengthLimitsTheFieldCount) {
  struct Case {
    int fields;
    std::uint32_t headerLength;
    std::uint32_t recordLength;
  };
  // The header length is 32 + 32n + 2, so 1023 fields make 32770 and 2046 make 65506, while 2047
  // would need 65538, past 16 bits. Record lengths are 1 + 7n.
  for (Case c : {Case{1023, 32770, 7162}, Case{2046, 65506, 14323}}) {
    auto table = Table::create("wide.dbf", numericFields(c.fields, 7));
    ASSERT_NE(table, nullptr) << c.fields;
    EXPECT_EQ(table->headerLength(), c.headerLength);
    EXPECT_EQ(table->recordLength(), c.recordLength);
    table->close();
    const std::string bytes = fileBytes("wide.dbf");
    // A table without records is its header plus the one end-mark byte.
    EXPECT_EQ(bytes.size(), c.headerLength + 1);
    EXPECT_EQ(little16(bytes, 8), c.headerLength);
    EXPECT_EQ(little16(bytes, 10), c.recordLength);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x0D\x00\x1A"s);
  }
  EXPECT_TRUE(failures.empty());

  // With the default decision answered, the refused create raises exactly one failure and leaves
  // no file behind.
  answer = [](const Failure&) { return testing::decide(Decision::Default); };
  EXPECT_EQ(Table::create("wider.dbf", numericFields(2047, 7)), nullptr);
  Failure failure = onlyFailure();
  EXPECT_EQ(failureMessage(failure), "Error TABLES/1004  Create error: wider.dbf");
  EXPECT_FALSE(disk().exists("wider.dbf"));
}

TEST_F(DbfLayoutTest, RecordLongerThan65535IsNotCreatedAndNothingIsRaised) {
  // 65535 plus the deletion flag makes 65536, which does not fit the 16-bit record length. Unlike
  // the field-count limit, this refusal raises nothing; 65534 fits.
  EXPECT_EQ(Table::create("long.dbf", {{"A", FieldType::Character, 65535, 0}}), nullptr);
  EXPECT_FALSE(disk().exists("long.dbf"));
  EXPECT_TRUE(failures.empty());
  EXPECT_NE(Table::create("long.dbf", {{"A", FieldType::Character, 65534, 0}}), nullptr);
}

TEST_F(DbfLayoutTest, NumericFieldsHoldRightAlignedText) {
  auto table = Table::create("n.dbf", {{"A", FieldType::Numeric, 7, 0},
                                       {"B", FieldType::Numeric, 10, 6}});
  ASSERT_NE(table, nullptr);
  table->appendBlank();
  EXPECT_TRUE(table->setNumber(0, Number::integer(12)));
  EXPECT_TRUE(table->setNumber(1, Number::real(0.5, 1)));
  table->close();
  const std::string bytes = fileBytes("n.dbf");
  // After the deletion-flag blank, 12 fills width 7 as "     12". 0.5 is written with the field's
  // 6 decimals in width 10, whatever precision the Number had.
  EXPECT_EQ(bytes.substr(table->headerLength()), "      12  0.500000\x1A");
}

TEST_F(DbfLayoutTest, ClosingAfterAppendsWritesCountEndMarkAndLength) {
  auto table = Table::create("t.dbf", {{"W", FieldType::Character, 3, 0}});
  ASSERT_NE(table, nullptr);
  const std::string before = fileBytes("t.dbf");
  for (const char* word : {"ONE", "TWO", "SIX"}) {
    table->appendBlank();
    table->setText(0, word);
  }
  // Before the close the header counts the records in the file: the last one
  // is still only in memory.
  EXPECT_EQ(little32(fileBytes("t.dbf"), 4), 2u);
  table->close();
  const std::string after = fileBytes("t.dbf");
  EXPECT_EQ(little32(after, 4), 3u);
  // Header 66 = 32 + 32 + 2; each record is 4 bytes, a deletion flag and the 3 characters.
  EXPECT_EQ(after.size(), 66u + 3 * 4 + 1);
  EXPECT_EQ(after.substr(66), " ONE TWO SIX\x1A");
  // Closing rewrites the count at bytes 4-7 but leaves bytes 12-35 as they were when the table was
  // created.
  EXPECT_EQ(after.substr(12, 24), before.substr(12, 24));
}

TEST_F(DbfLayoutTest, HeaderRewriteKeepsBytes12To31AsTheFileHeldThem) {
  auto table = Table::create("t.dbf", {{"W", FieldType::Character, 3, 0}});
  table->close();
  std::string bytes = fileBytes("t.dbf");
  bytes[14] = 1;  // a transaction flag some other program left
  bytes[29] = 0x57;
  testing::writeFileBytes("t.dbf", bytes);
  table = Table::open("t.dbf");
  table->appendBlank();
  table->close();
  const std::string after = fileBytes("t.dbf");
  EXPECT_EQ(after[14], 1);
  EXPECT_EQ(after[29], 0x57);
  // The record count still changes on the rewrite, while the foreign bytes at 14 and 29 survive
  // it.
  EXPECT_EQ(little32(after, 4), 1u);
}

TEST_F(DbfLayoutTest, ChangingExistingRecordsLeavesTheHeaderAlone) {
  auto table = Table::create("t.dbf", {{"W", FieldType::Character, 3, 0}});
  table->appendBlank();
  table->close();
  std::string bytes = fileBytes("t.dbf");
  bytes[1] = 99;  // an old date of last update
  testing::writeFileBytes("t.dbf", bytes);
  table = Table::open("t.dbf");
  table->setText(0, "NEW");
  table->markDeleted();
  table->close();
  const std::string after = fileBytes("t.dbf");
  // With no record added, the whole header is left alone, including the old date in byte 1.
  EXPECT_EQ(after.substr(0, 66), bytes.substr(0, 66));
  // The '*' in the deletion-flag byte marks the record deleted.
  EXPECT_EQ(after.substr(66), "*NEW\x1A");
}

TEST_F(DbfLayoutTest, PackKeepsLiveRecordsInOrderAndCutsTheFile) {
  auto table = Table::create("t.dbf", {{"W", FieldType::Character, 1, 0}});
  for (const char* letter : {"A", "B", "C", "D", "E"}) {
    table->appendBlank();
    table->setText(0, letter);
  }
  table->goTo(2);
  table->markDeleted();
  table->goTo(4);
  table->markDeleted();
  // Deleting B and D and packing leaves A, C and E in order, moves back to record 1 and cuts the
  // file to three records.
  table->pack();
  EXPECT_EQ(table->recordCount(), 3u);
  EXPECT_EQ(table->recordNumber(), 1u);
  const std::string bytes = fileBytes("t.dbf");
  EXPECT_EQ(little32(bytes, 4), 3u);
  EXPECT_EQ(bytes.substr(table->headerLength()), " A C E\x1A");
}

}  // namespace
}  // namespace coword
