// RFC 4180 rows as Scopus writes them.
#include "prepare/csv_rows.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// What readRows saw: each row's cells, the line each row starts on, and whether a quote was open
// after the last row.
struct Read {
  Rows rows;
  std::vector<std::int64_t> lines;
  bool quoteLeftOpen = false;
};

Read readRows(std::string_view text, char delimiter = ',') {
  Read read;
  DelimitedRowReader rows(text, delimiter);
  std::vector<std::string> cells;
  // next refills cells for each row until it returns false; quoteLeftOpen is overwritten on each
  // row, so it reflects the final one.
  while (rows.next(cells)) {
    read.rows.push_back(cells);
    read.lines.push_back(rows.rowLine());
    read.quoteLeftOpen = rows.quoteLeftOpen();
  }
  return read;
}

TEST(CsvRows, ReadsCellsAsRfc4180WritesThem) {
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
      {"\"two\r\nlines\",x\r\ny,z\r\n", {{"two\r\nlines", "x"}, {"y", "z"}}},
      {",,\n", {{"", "", ""}}},
      {"\"\",\"\"\"\"\n", {{"", "\""}}},
      {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"\"quoted\"tail,x\n", {{"quotedtail", "x"}}},
      {"a;b,c\n", {{"a;b", "c"}}},
  };
  // Among the cases, text after a closing quote joins the cell ("quotedtail"), an empty line is a
  // row of one empty cell, and with the comma delimiter a semicolon is ordinary text.
  for (const auto& c : cases) EXPECT_EQ(readRows(c.text).rows, c.rows) << c.text;
}

TEST(CsvRows, GivesTheLineEachRowStartsOn) {
  const Read read = readRows("h1,h2\n\"one\ntwo\nthree\",x\nnext,row\n");
  EXPECT_EQ(read.lines, (std::vector<std::int64_t>{1, 2, 5}));
}

TEST(CsvRows, SaysWhenTheFileEndsInsideAQuote) {
  // The unclosed quote takes the rest of the input, line break included, into the last cell of the
  // only row.
  const Read read = readRows("a,\"open\nstill open");
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0], (std::vector<std::string>{"a", "open\nstill open"}));
  EXPECT_TRUE(read.quoteLeftOpen);
  EXPECT_FALSE(readRows("a,\"closed\"").quoteLeftOpen);
}

TEST(CsvRows, TakesAnyDelimiter) {
  // With a tab delimiter, the comma stays part of the cell.
  EXPECT_EQ(readRows("a,b\tc\n", '\t').rows, (Rows{{"a,b", "c"}}));
}

}  // namespace
}  // namespace coword
