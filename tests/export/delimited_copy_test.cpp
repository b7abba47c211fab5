/*
 * Tests clearValuesBelow, which rewrites the open table so that numbers under a threshold become
 * zero, negatives and blanks included. Also tests writeDelimitedCopy, which clears a table that
 * way and writes it as comma-separated lines ending in CRLF. Each test writes a .dbf table into a
 * scratch directory, opens it through the shared work areas and reads back the stored field text.
 * TearDown closes every area so no table stays open into the next test.
 */
#include "export/delimited_copy.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"
#include "support/recording_failures.h"
#include "support/table_files.h"
#include "table/work_areas.h"

namespace coword {
namespace {

using testing::storedTexts;
using testing::wordFields;
using testing::writeTable;

class ClearValuesTest : public ::testing::Test {
 protected:
  void TearDown() override { workAreas().closeAllAreas(); }

  testing::ScratchDirectory directory;
};

TEST_F(ClearValuesTest, CountsBelowOneBecomeZeroInTheTableItself) {
  writeTable("matrix.dbf", wordFields(3, 7, 0),
             {{"5", "-3", ""}, {"0", "1", "1.5"}, {"0.5", "2", "0"}});
  workAreas().openTable("matrix");
  // With threshold 1, the values 5 and 1 stay, while -3, 0.5 and the blank become 0. The 1.5 keeps
  // its stored text, since it is not below 1.
  clearValuesBelow(Number::integer(1));
  workAreas().closeAllAreas();
  const std::vector<std::vector<std::string>> expected{{"      5", "      0", "      0"},
                                                       {"      0", "      1", "    1.5"},
                                                       {"      0", "      2", "      0"}};
  EXPECT_EQ(storedTexts("matrix.dbf"), expected);
}

TEST_F(ClearValuesTest, RatiosBelowTheThousandthBecomeZeroAndTheThousandthStays) {
  writeTable("obsexp.dbf", wordFields(3, 11, 3),
             {{"0.001", "-0.500", ""}, {"12.500", "0.000", "-0.000"}});
  workAreas().openTable("obsexp");
  // 0.001 equals the threshold and stays. -0.500, 0.000, -0.000 and the blank all come out as
  // 0.000 in the field's three decimals.
  clearValuesBelow(Number::real(0.001, 10, 3));
  workAreas().closeAllAreas();
  const std::vector<std::vector<std::string>> expected{
      {"      0.001", "      0.000", "      0.000"}, {"     12.500", "      0.000", "      0.000"}};
  EXPECT_EQ(storedTexts("obsexp.dbf"), expected);
}

TEST_F(ClearValuesTest, TheCopyShowsTheClearedTable) {
  writeTable("matrix.dbf", wordFields(2, 7, 0), {{"3", "-2"}, {"", "12"}});
  // The text file already holds 100 bytes, longer than the copy, so the exact expected bytes show
  // none of the old content is left behind.
  testing::writeFileBytes("matrix.txt", std::string(100, 'x'));
  writeDelimitedCopy("matrix", Number::integer(1), "matrix.txt");
  workAreas().closeAllAreas();
  EXPECT_EQ(testing::fileBytes("matrix.txt"), "3,0\r\n0,12\r\n");
  EXPECT_EQ(storedTexts("matrix.dbf"),
            (std::vector<std::vector<std::string>>{{"      3", "      0"}, {"      0", "     12"}}));
}

TEST_F(ClearValuesTest, AnEmptyAreaEndsTheRun) {
  testing::RecordingFailures failures;
  workAreas().closeAllAreas();
  // With no table open, the call raises one failure, work area not in use, and the run stops with
  // RunStopped.
  EXPECT_THROW(clearValuesBelow(Number::integer(1)), RunStopped);
  ASSERT_EQ(failures.raised().size(), 1u);
  EXPECT_EQ(failures.raised()[0].genericCode, kWorkareaNotInUse);
}

}  // namespace
}  // namespace coword
