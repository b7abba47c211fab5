/*
 * Checks the CSV text written for a prepared corpus: one documents row per record with quoting and
 * a leading apostrophe where needed, and a terms table of every candidate beside a word list of
 * only the kept ones.
 */
#include "prepare/prepared_tables.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

TEST(PreparedTables, ADocumentRowQuotesAndGuardsTheUsersText) {
  ExportRecord record;
  record.title = "Maps, \"words\" and\nlines";
  record.year = "2019";
  record.authors = "Doe, J; Roe, R";
  record.source = "=HYPERLINK(\"x\")";
  record.doi = "10.1/a";
  record.recordId = "WOS:000123";
  record.format = ExportFormat::WebOfSciencePlain;
  record.exportRecord = 7;
  EXPECT_EQ(documentsTableHeader(),
            "document,file,year,title,authors,source,doi,database,record_id,export_file,"
            "export_record\n");
  // Document 3 becomes text3.txt. Fields with a comma, quote or line break are quoted with inner
  // quotes doubled, and values starting with "=" or "-" gain a leading apostrophe. The format
  // shows as "Web of Science".
  EXPECT_EQ(documentsTableRow(3, record, "-batch.txt"),
            "3,text3.txt,2019,\"Maps, \"\"words\"\" and\nlines\",\"Doe, J; Roe, R\","
            "\"'=HYPERLINK(\"\"x\"\")\",10.1/a,Web of Science,WOS:000123,'-batch.txt,7\n");
}

TEST(PreparedTables, TermsTableListsEveryCandidateAndTheWordListOnlyTheKept) {
  TermSuggestion suggestion;
  suggestion.candidates = {
      {"co-word analysis", 12, 30, 1.23456, true, ""},
      {"science maps", 7, 9, 0.5, true, ""},
      {"results", 40, 52, 0.01, false, "below the best 2"},
      {"@mention", 3, 3, 0, false, "fewer than 5 documents"},
  };
  // Relevance has four decimals (1.23456 gives 1.2346), kept shows as yes or no, and "@mention"
  // gains an apostrophe like "=" and "-".
  EXPECT_EQ(termsTable(suggestion),
            "term,documents,occurrences,relevance,kept,reason\n"
            "co-word analysis,12,30,1.2346,yes,\n"
            "science maps,7,9,0.5000,yes,\n"
            "results,40,52,0.0100,no,below the best 2\n"
            "'@mention,3,3,0.0000,no,fewer than 5 documents\n");
  // Only the two kept terms appear, in candidate order, each ended by CRLF.
  EXPECT_EQ(suggestedWordList(suggestion), "co-word analysis\r\nscience maps\r\n");
}

}  // namespace
}  // namespace coword
