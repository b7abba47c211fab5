// The sorted word index: the order it gives, pack and clearing, and the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "store_fixture.h"
#include "support/file_bytes.h"
#include "support/table_files.h"
#include "support/test_disk.h"
#include "table/work_areas.h"

namespace coword {
namespace {

using testing::decide;
using testing::little16;
using testing::little32;
using testing::fileBytes;

// A fixture for one word table opened in a work area, with a helper that lists record numbers in
// visiting order.
class SortedIndexTest : public testing::StoreTest {
 protected:
  // Writes words.dbf through Table directly, one blank record per word with only WORD set, so
  // record n holds words[n-1]. It closes the file before opening it as "words" in the current work
  // area.
  void makeWordList(const std::vector<std::string>& words) {
    auto table = Table::create("words.dbf", {{"WORD", FieldType::Character, 40, 0},
                                             {"VARNAME", FieldType::Character, 10, 0}});
    for (const std::string& word : words) {
      table->appendBlank();
      table->setText(0, word);
    }
    table->close();
    db.openTable("words");
  }

  // Walks from goTop to atEnd by skip. It gives key order while an index controls the area, and
  // record order otherwise. Records marked deleted are still visited.
  std::vector<std::int64_t> visitOrder() {
    std::vector<std::int64_t> order;
    for (db.goTop(); !db.atEnd(); db.skip()) order.push_back(db.recordNumber());
    return order;
  }

  WorkAreas db;
};

TEST_F(SortedIndexTest, WordsAreVisitedInKeyOrderAndRepetitionsGoWithThePack) {
  makeWordList({"BETA", "ALPHA", "BETA"});
  // Creating the index leaves the pointer on its first entry. That is ALPHA, record 2, and the two
  // equal BETA keys keep record order 1, 3.
  db.createIndex("word", "word");
  EXPECT_EQ(db.recordNumber(), 2);
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{2, 1, 3}));
  db.goBottom();
  EXPECT_EQ(db.recordNumber(), 3);

  db.goTop();
  db.skip();  // the first BETA
  std::string key = db.getField("WORD").text();
  db.skip();
  ASSERT_EQ(db.getField("WORD").text(), key);
  // The second BETA, record 3, is marked deleted; pack removes it and renumbers, so ALPHA stays
  // record 2.
  db.markDeleted();
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{2, 1, 3}));  // marks change no order
  db.pack();
  EXPECT_EQ(db.recordNumber(), 2);  // the first entry of the rebuilt index
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{2, 1}));
  db.clearIndexes();
  // Once the index is cleared, visiting falls back to record order, yet the index file is left on
  // disk.
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{1, 2}));
  db.goTo(1);
  EXPECT_EQ(db.getField("WORD").text().substr(0, 5), "BETA ");
  EXPECT_TRUE(disk().exists("word.ntx"));
}

TEST_F(SortedIndexTest, KeysAreUpperCaseAndCompareAsUnsignedBytes) {
  makeWordList({"\xC4PFEL", "zebra", "Zebra", "APFEL", " LEAD"});
  db.createIndex("word", "WORD");
  // " LEAD" comes first because a blank sorts below letters. zebra and Zebra share the key ZEBRA
  // and keep record order 2, 3. The 0xC4 byte sorts last only if bytes compare unsigned.
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{5, 4, 2, 3, 1}));
}

TEST_F(SortedIndexTest, EmptyTableGivesAnEmptyIndex) {
  makeWordList({});
  db.createIndex("word", "WORD");
  EXPECT_TRUE(db.atEnd());
  db.goTop();
  EXPECT_TRUE(db.atEnd());
  const std::string file = fileBytes("word.ntx");
  // An empty table gives a header page and one empty root page. Offset 4 holds the root's offset,
  // and the root's count at 1024 is zero.
  ASSERT_EQ(file.size(), 2048u);
  EXPECT_EQ(little32(file, 4), 1024u);
  EXPECT_EQ(little16(file, 1024), 0u);
}

// Walks the tree of the index file in order, checking the page structure, and
// returns the record numbers with the depth of every leaf.
void walk(const std::string& file, std::uint32_t page, int depth,
          std::vector<std::uint32_t>& records, std::vector<std::string>& keys,
          std::vector<int>& leafDepths) {
  // Pages are 1024 bytes, aligned and inside the file. A page holds at most 18 keys, the limit the
  // header stores at offset 18.
  ASSERT_EQ(page % 1024, 0u);
  ASSERT_LT(page, file.size());
  const std::uint32_t count = little16(file, page);
  ASSERT_LE(count, 18u);
  // A page has count+1 slot offsets from page+2. Each entry is a child page, then a record number,
  // then the 40-byte key. The walk visits each child before its entry's key, which gives in-order
  // traversal, and the last slot holds only a child.
  for (std::uint32_t slot = 0; slot <= count; ++slot) {
    const std::uint32_t at = page + little16(file, page + 2 + 2 * slot);
    const std::uint32_t child = little32(file, at);
    if (child != 0) walk(file, child, depth + 1, records, keys, leafDepths);
    // A zero child in slot 0 marks a leaf, so each leaf page adds one depth.
    if (slot == 0 && child == 0) leafDepths.push_back(depth);
    if (slot == count) break;
    records.push_back(little32(file, at + 4));
    keys.push_back(file.substr(at + 8, 40));
  }
}

TEST_F(SortedIndexTest, IndexFileHoldsABalancedTreeOfEveryEntryInOrder) {
  std::mt19937 random(7);
  std::vector<std::string> words;
  // 2000 words drawn from 700 values with a fixed seed, so keys repeat often and the tree needs
  // several levels.
  for (int i = 0; i < 2000; ++i) {
    std::string word = "W";
    word += std::to_string(random() % 700);
    words.push_back(word);
  }
  makeWordList(words);
  db.createIndex("word", "WORD");
  const std::string file = fileBytes("word.ntx");
  EXPECT_EQ(little16(file, 0), 6u);
  // Entries are 48 bytes, 4 + 4 + 40 as walk reads them, with keys 40 bytes wide.
  EXPECT_EQ(little16(file, 12), 48u);
  EXPECT_EQ(little16(file, 14), 40u);
  EXPECT_EQ(little16(file, 16), 0u);
  EXPECT_EQ(little16(file, 18), 18u);
  EXPECT_EQ(little16(file, 20), 9u);
  EXPECT_EQ(file.substr(22, 12), std::string("upper(word)") + '\0');
  EXPECT_EQ(file.substr(538, 5), std::string("WORD") + '\0');

  std::vector<std::uint32_t> records;
  std::vector<std::string> keys;
  std::vector<int> leafDepths;
  walk(file, little32(file, 4), 0, records, keys, leafDepths);
  std::vector<std::uint32_t> expected;
  for (db.goTop(); !db.atEnd(); db.skip()) {
    expected.push_back(static_cast<std::uint32_t>(db.recordNumber()));
  }
  EXPECT_EQ(records, expected);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i] == keys[i - 1]) {
      EXPECT_LT(records[i - 1], records[i]);
    }
  }
  ASSERT_FALSE(leafDepths.empty());
  // Equal leaf depths show the tree is balanced.
  EXPECT_TRUE(std::all_of(leafDepths.begin(), leafDepths.end(),
                          [&](int d) { return d == leafDepths.front(); }));
}

TEST_F(SortedIndexTest, IndexFileThatCannotBeWrittenLeavesRecordOrder) {
  makeWordList({"B", "A"});
  testing::TestDisk faults;
  faults.failOpen("word.ntx", EACCES);
  answer = [](const Failure&) { return decide(Decision::Default); };
  // The index file cannot be opened for writing; answered Default, the failure is raised once and
  // no index takes control.
  db.createIndex("word", "WORD");
  Failure failure = onlyFailure();
  EXPECT_EQ(failureMessage(failure), "Error TABLES/1006  Create error: word.ntx");
  EXPECT_TRUE(failure.canRetry && failure.canDefault);
  EXPECT_EQ(visitOrder(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(SortedIndexTest, IndexCommandsNeedATable) {
  // No table is open and no answer is set, so default handling quits and the run stops.
  EXPECT_THROW(db.createIndex("word", "WORD"), RunStopped);
  EXPECT_EQ(onlyFailure().genericCode, kWorkareaNotInUse);
  EXPECT_THROW(db.clearIndexes(), RunStopped);
  EXPECT_EQ(onlyFailure().genericCode, kWorkareaNotInUse);
}

}  // namespace
}  // namespace coword
