/*
 * Checks how the document descriptions table is read. It is comma-separated text with an
 * eleven-column header row, and comes out either as descriptions keyed by document number or as a
 * fault naming the first problem found. A table with any bad row is refused whole, so a caller
 * never gets part of one.
 */
#include "corpus/document_descriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

// The header row the reader accepts, ending with LF. The tests also use it without that LF,
// followed by CR LF.
const std::string kHeader =
    "document,file,year,title,authors,source,doi,database,record_id,export_file,export_record\n";

TEST(DocumentDescriptions, TitlesAndYearsByDocumentWithQuotesLineEndsAndTheFormulaGuardUndone) {
  // The table starts with a UTF-8 byte order mark and its rows are out of order, and both are
  // accepted. A quoted cell keeps its comma and line break and turns each doubled quote into one.
  // A leading apostrophe is dropped before "=" but kept before "plain", and an empty year stays
  // empty.
  const std::string text =
      "\xEF\xBB\xBF" + kHeader.substr(0, kHeader.size() - 1) + "\r\n" +
      "2,text2.txt,2019,\"Maps, \"\"networks\"\"\nand themes\",\"Doe, J.\",J. Inf.,,openalex,W1,a.json,1\r\n"
      "1,text1.txt,,'=HYPERLINK(x),,,,scopus,2-s2.0,b.csv,7\r\n"
      "10,text10.txt,1998,'plain quote,,,,wos,A1,c.txt,2\r\n";
  const ReadDescriptions read = documentDescriptionsOf(text);
  ASSERT_TRUE(read.descriptions) << read.fault;
  const DocumentDescriptions& d = *read.descriptions;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d.at(2).title, "Maps, \"networks\"\nand themes");
  EXPECT_EQ(d.at(2).year, "2019");
  EXPECT_EQ(d.at(1).title, "=HYPERLINK(x)");
  EXPECT_EQ(d.at(1).year, "");
  EXPECT_EQ(d.at(10).title, "'plain quote");
}

TEST(DocumentDescriptions, AMalformedTableIsNotUsedAndItsFaultIsNamed) {
  // Rows are counted with the header as row 1. An unclosed quote is reported by line instead,
  // since a quoted cell may span lines. A header with fewer columns is taken as no header at all.
  const struct {
    std::string text;
    std::string fault;
  } cases[] = {
      {"", "no header row of its own"},
      {"document,file,year,title\n1,text1.txt,2000,T\n", "no header row of its own"},
      {kHeader + "1,text1.txt,2000,T\n", "row 2: not 11 cells"},
      {kHeader + "x,text1.txt,2000,T,,,,,,,\n", "row 2: the document is not a number of 1 or more"},
      {kHeader + "0,text0.txt,2000,T,,,,,,,\n", "row 2: the document is not a number of 1 or more"},
      {kHeader + "1,a,2000,T,,,,,,,\n1,b,2001,U,,,,,,,\n", "row 3: document 1 a second time"},
      {kHeader + "1,text1.txt,99,T,,,,,,,\n", "row 2: the year is not four digits"},
      {kHeader + "1,text1.txt,2000,\"never closed,,,,,,,\n", "line 2: a quoted cell is never closed"},
  };
  for (const auto& c : cases) {
    const ReadDescriptions read = documentDescriptionsOf(c.text);
    EXPECT_FALSE(read.descriptions) << c.text;
    EXPECT_EQ(read.fault, c.fault) << c.text;
  }
  // A header with no rows is a valid, empty table, not a fault.
  EXPECT_TRUE(documentDescriptionsOf(kHeader).descriptions);
}

}  // namespace
}  // namespace coword
