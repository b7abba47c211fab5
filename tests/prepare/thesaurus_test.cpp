/*
 * Tests readThesaurus, which turns tab-separated text under a fixed header into label and
 * replacement entries, or into an error naming the first bad line. Also tests Thesaurus::applyTo,
 * which replaces whole-word labels in a text, and Thesaurus::removes, which tells whether a term
 * matches a label with an empty replacement.
 */
#include "prepare/thesaurus.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

TEST(ReadThesaurus, TakesAHeaderThenLabelsWithTheirReplacements) {
  // The header is matched regardless of case and after a UTF-8 byte order mark. CRLF endings are
  // accepted, the blank line is skipped and blanks around cells are trimmed. A third column is
  // ignored. The single non-UTF-8 byte is read as Windows-1252 and stored as UTF-8.
  const ThesaurusReading read =
      readThesaurus("\xEF\xBB\xBFLabel\tReplace by\r\n"
                    "networks\tnetwork\r\n"
                    "\r\n"
                    "  the study \t\r\n"
                    "caf\xE9\tcoffee\tignored\n");  // Windows-1252: not UTF-8
  // Four data lines, one blank, give three entries.
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.entries.size(), 3u);
  EXPECT_EQ(read.entries[0].label, "networks");
  EXPECT_EQ(read.entries[0].replacement, "network");
  EXPECT_EQ(read.entries[1].label, "the study");
  EXPECT_EQ(read.entries[1].replacement, "");
  EXPECT_EQ(read.entries[2].label, "caf\xC3\xA9");
  EXPECT_EQ(read.entries[2].replacement, "coffee");
}

TEST(ReadThesaurus, NamesTheLineThatCannotBeRead) {
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"label\treplace by\nfirst\tone\nno tab here\n", "line 3 has no tab between the label and its replacement"},
      {"label\treplace by\n\tlonely\n", "line 2 has no label before its tab"},
      {"networks\tnetwork\n", "line 1 is not the header \"label<TAB>replace by\""},
  };
  for (const auto& c : cases) EXPECT_EQ(readThesaurus(c.bytes).error, c.error) << c.bytes;
  // Empty input is neither an error nor a missing header.
  EXPECT_EQ(readThesaurus("").error, "");
}

TEST(ThesaurusApplyTo, ReplacesWholeWordsIgnoringCaseTheLongestLabelFirst) {
  const Thesaurus thesaurus({{"social network", "SN"},
                             {"social network analysis", "SNA"},
                             {"network analysis methods", "NAM"},
                             {"co-word", "coword"},
                             {"word", "WORD"},
                             {"caf\xC3\xA9", "coffee"},
                             {"removed term", ""}});
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"A Social Network is a social  network.", "A SN is a SN."},
      {"social networks grow", "social networks grow"},       // not a whole word
      {"social network analysis", "SNA"},                      // the longer label at one place
      {"social network analysis methods", "social NAM"},      // the longest where two overlap
      {"co-word maps and word maps", "coword maps and WORD maps"},  // no label inside a hyphenated word
      {"CAF\xC3\xA9 and caf\xC3\x89", "coffee and caf\xC3\x89"},  // UTF-8 bytes compared exactly
      {"a removed term stays", "a removed term stays"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(thesaurus.applyTo(c.text), c.expected) << c.text;
  // A default Thesaurus has no labels and returns the text unchanged.
  EXPECT_EQ(Thesaurus().applyTo("social network"), "social network");
}

TEST(ThesaurusRemoves, ComparesByTheAnalysisWord) {
  const Thesaurus thesaurus({{"Removed Terms", ""}, {"kept", "KEPT"}});
  // "removed term" and "Removed Terms" reduce to the same analysis word, so the singular matches
  // too.
  EXPECT_TRUE(thesaurus.removes("removed term"));
  EXPECT_TRUE(thesaurus.removes("REMOVED TERMS"));
  EXPECT_FALSE(thesaurus.removes("removed-terms"));  // one word to the analysis: REMOVEDTERM
  EXPECT_FALSE(thesaurus.removes("removed"));
  EXPECT_FALSE(thesaurus.removes("kept"));
  EXPECT_FALSE(Thesaurus().removes("anything"));
}

}  // namespace
}  // namespace coword
