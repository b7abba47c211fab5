/*
 * Checks that csvRows splits text into rows of cells and reports a fault for a malformed cell. It
 * also checks that withoutFormulaGuard strips the apostrophe that keeps a cell from reading as a
 * formula. Each case is checked alone, with no shared state.
 */
#include "base/csv_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

using Rows = std::vector<CsvRow>;

struct RowsCase {
  const char* what;
  std::string text;
  Rows rows;
};

// An empty line in the middle gives a row with one empty cell, while empty text gives no rows at
// all.
TEST(CsvRows, ReadsEveryFormOfCellAndRowEnd) {
  const std::vector<RowsCase> cases = {
      {"plain cells, LF", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"no line end after the last row", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"byte order mark", "\xEF\xBB\xBFhead,x\n1,2\n", {{"head", "x"}, {"1", "2"}}},
      {"empty cells", ",a,,\n", {{"", "a", "", ""}}},
      {"empty line in the middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"quoted comma", "\"x, y\",z\n", {{"x, y", "z"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
      {"quoted LF", "\"two\nlines\",b\nc,d\n", {{"two\nlines", "b"}, {"c", "d"}}},
      {"quoted CR LF kept in the cell", "\"two\r\nlines\"\r\nc\r\n", {{"two\r\nlines"}, {"c"}}},
      {"empty quoted cell", "\"\",b\n", {{"", "b"}}},
      {"lone CR inside an unquoted cell", "a\rb,c\n", {{"a\rb", "c"}}},
      {"UTF-8 passes through", "Stra\xC3\x9F" "e,caf\xC3\xA9\n", {{"Stra\xC3\x9F" "e", "caf\xC3\xA9"}}},
      {"nothing", "", {}},
  };
  for (const RowsCase& c : cases) {
    const CsvRows read = csvRows(c.text);
    EXPECT_EQ(read.rows, c.rows) << c.what;
    // A well-formed text must give rows and no fault.
    EXPECT_FALSE(read.fault) << c.what << ": " << read.fault.value_or("");
  }
}

TEST(CsvRows, NamesTheLineOfAMalformedCellAndKeepsTheRowsBeforeIt) {
  const CsvRows unclosed = csvRows("a,b\n\"x\ny\",2\n\"never closed,3\n");
  EXPECT_EQ(unclosed.fault, "line 4: a quoted cell is never closed");
  EXPECT_EQ(unclosed.rows, (Rows{{"a", "b"}, {"x\ny", "2"}}));

  const CsvRows trailing = csvRows("a\n\"quoted\"tail,b\n");
  EXPECT_EQ(trailing.fault, "line 2: text follows a quoted cell's closing quote");
  EXPECT_EQ(trailing.rows, (Rows{{"a"}}));
}

// An apostrophe is removed only when the next character is =, +, -, @, tab or CR. So "'quoted'", a
// lone "'" and "''=x" stay as they are, and unguarded cells pass through.
TEST(CsvRows, UndoesOnlyTheGuardOfACellThatWouldBeAFormula) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"'=SUM(A1)", "=SUM(A1)"}, {"'+1", "+1"},   {"'-dash", "-dash"},  {"'@home", "@home"},
      {"'\tx", "\tx"},           {"'\rx", "\rx"}, {"'quoted'", "'quoted'"}, {"'", "'"},
      {"''=x", "''=x"},          {"plain", "plain"}, {"=raw", "=raw"},  {"", ""},
  };
  for (const auto& [cell, read] : cases) EXPECT_EQ(withoutFormulaGuard(cell), read) << cell;
}

}  // namespace
}  // namespace coword
