/*
 * Checks documentTextOf, which turns an export record into document text. Each selected field goes
 * on its own CR LF line, runs of blanks collapse to single blanks, keywords are joined with "; ",
 * and thesaurus labels are replaced.
 */
#include "prepare/document_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

ExportRecord record(std::string title, std::string abstract, std::vector<std::string> keywords = {}) {
  ExportRecord made;
  made.title = std::move(title);
  made.abstract = std::move(abstract);
  made.keywords = std::move(keywords);
  return made;
}

TEST(DocumentText, TheFieldsTakenEachOnALineWithSingleBlanks) {
  const ExportRecord work = record("Co-word  maps\tof science", "\xE2\x80\x8B Words\r\n  co-occur.",
                                   {"science maps", "", "co-word"});
  EXPECT_EQ(documentTextOf(work, {}, Thesaurus()), "Co-word maps of science\r\nWords co-occur.\r\n");
  // The flags pick title, abstract and keywords; the empty keyword is left out of the joined list.
  EXPECT_EQ(documentTextOf(work, {true, true, true}, Thesaurus()),
            "Co-word maps of science\r\nWords co-occur.\r\nscience maps; co-word\r\n");
  EXPECT_EQ(documentTextOf(work, {false, false, true}, Thesaurus()), "science maps; co-word\r\n");
  // A record without the fields taken makes no document.
  EXPECT_EQ(documentTextOf(record("", " \xE2\x80\x8B "), {}, Thesaurus()), "");
  // With only the title selected and no title, the abstract is not used and the result is empty.
  EXPECT_EQ(documentTextOf(record("", "Only an abstract."), {true, false, false}, Thesaurus()), "");
  // Blanks joined inside a word stay: "co-word" is the analysis's one word.
  EXPECT_EQ(documentTextOf(record("a\xE2\x80\x8B" "b", ""), {}, Thesaurus()), "a b\r\n");
}

TEST(DocumentText, TheThesaurusWritesEachLabelAsItsReplacement) {
  // The label matches whatever its case and spacing ("Co-word analysis", "co-word  analysis") and
  // is written as given; "maps" with an empty replacement leaves "Maps" as it was.
  const Thesaurus thesaurus({{"co-word analysis", "coword analysis"}, {"maps", ""}});
  EXPECT_EQ(documentTextOf(record("Co-word analysis", "Maps by co-word  analysis."), {}, thesaurus),
            "coword analysis\r\nMaps by coword analysis.\r\n");
}

}  // namespace
}  // namespace coword
