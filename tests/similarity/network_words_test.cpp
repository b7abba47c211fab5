/*
 * Tests networkWord, which builds a network word from padded word-list fields and its column sum.
 * Tests StoredMatrix, which keeps each cell's trimmed text and reads it as a number, and
 * storedMatrixOf, which fills a StoredMatrix from a numeric table created in a scratch directory.
 */
#include "similarity/network_words.h"

#include <gtest/gtest.h>

#include "base/number.h"
#include "support/scratch_directory.h"
#include "table/table.h"

namespace coword {
namespace {

TEST(NetworkWord, FromTheWordListFieldsAndTheColumnSum) {
  const NetworkWord w = networkWord("NETWORK ANALYSIS                        ", "",
                                    "v12       ", Number::integer(10));
  EXPECT_EQ(w.label, "Network analysis");
  EXPECT_EQ(w.spelling, "Network analysis");  // no spelling of the user's: the label
  EXPECT_EQ(w.word, "NETWORK ANALYSIS");
  EXPECT_EQ(w.varname, "v12");
  EXPECT_EQ(w.frequency, "10");
  // "3D" begins with a digit and keeps its case; the user's spelling "3-d" replaces the label; a
  // real sum is written with its three decimals.
  const NetworkWord r = networkWord("3D  ", "3-d", "v2", Number::real(12.5, 3));
  EXPECT_EQ(r.label, "3D");
  EXPECT_EQ(r.spelling, "3-d");
  EXPECT_EQ(r.frequency, "12.500");
}

TEST(StoredMatrix, KeepsTrimmedTextAndReadsValues) {
  StoredMatrix m(2);
  m.set(0, 1, "  0.816497");
  // Asterisks read as 0.
  m.set(1, 0, "**********");
  m.set(1, 1, "  -3 ");
  EXPECT_EQ(m.text(0, 0), "");
  EXPECT_EQ(m.text(0, 1), "0.816497");
  EXPECT_EQ(m.text(1, 1), "-3");
  EXPECT_DOUBLE_EQ(m.value(0, 1), 0.816497);
  EXPECT_EQ(m.value(0, 0), 0);
  EXPECT_EQ(m.value(1, 0), 0);
  EXPECT_EQ(m.value(1, 1), -3);
}

using StoredMatrixOfTable = testing::ScratchDirectoryTest;

TEST_F(StoredMatrixOfTable, ReadsEveryCellAsTheFieldsStoreIt) {
  std::vector<FieldSpec> fields;
  for (const char* name : {"V1", "V2", "V3"}) fields.push_back({name, FieldType::Numeric, 10, 6});
  auto table = Table::create("cosine.dbf", fields);
  ASSERT_NE(table, nullptr);
  // 0.8164966 stored with six decimals reads back as "0.816497"; the zero cells are never set and
  // stay blank.
  const double cells[3][3] = {{0, 0.8164966, 0.5}, {0.8164966, 0, 0}, {0.5, 0, 0}};
  for (const auto& row : cells) {
    table->appendBlank();
    for (int c = 0; c < 3; ++c) {
      if (row[c] != 0) table->setNumber(c, Number::real(row[c], 6));
    }
  }
  table->flush();
  const StoredMatrix m = storedMatrixOf(*table);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m.text(0, 1), "0.816497");
  EXPECT_EQ(m.text(2, 0), "0.500000");
  EXPECT_EQ(m.text(1, 1), "");  // a blank field, which reads as 0
  EXPECT_EQ(m.value(1, 1), 0);
}

}  // namespace
}  // namespace coword
