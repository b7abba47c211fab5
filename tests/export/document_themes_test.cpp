/*
 * Tests the per-document theme table and its helpers on a small hand-made matrix. themesOfDocument
 * sums a document's word values by theme, and appendDocumentThemeRows writes one CSV row per theme
 * with that theme's share of the document's total and whether it is dominant. The header grows
 * title and year columns when descriptions are given. The file also checks dominantTheme's tie
 * rule, TopDocuments' ten-place ranking, the JSON document lists of the map and
 * averagePublicationYears.
 */
#include "export/document_themes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/document_themes_file.h"
#include "export/map_documents.h"
#include "export/publication_years.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

// A hand-made matrix of five words in three themes. Document 2 holds no word
// and has no record; document 6 is counted 9,999,999 + 1 times for one word,
// which no count field holds.
const std::vector<std::size_t> kThemeOfWord = {1, 1, 2, 3, 2};
// Theme 2's name starts with '=' and holds a comma and quotes, so its CSV cell is both guarded and
// quoted. Theme 3's UTF-8 name passes through unchanged.
const std::vector<std::string> kThemeNames = {"network", "=cmd, \"quoted\"", "caf\xC3\xA9"};
// Each entry is a document number, a record number, and (word index, value) pairs. kThemeOfWord
// turns each word index into a theme, so document 4's words 1 and 3 fall in themes 1 and 3.
const std::vector<DocumentValues> kDocuments = {
    {1, 1, {{0, 3}, {1, 1}, {2, 2}, {4, 2}}},  // theme 1: 4, theme 2: 4 (a tie), theme 3: 0
    {3, 2, {{3, 5}}},
    {4, 3, {{1, 2}, {3, 1}}},
    {6, 4, {{2, 10000000}, {0, 1}}},
};

// Builds the whole table for one naming, so a test can compare every row in a single string.
std::string tableOf(const DocumentThemeNaming& naming) {
  std::string table = documentThemesHeader(naming);
  for (const DocumentValues& document : kDocuments)
    appendDocumentThemeRows(table, document, themesOfDocument(document, kThemeOfWord), naming);
  return table;
}

TEST(DocumentThemes, GoldenRowsWithRecordsSharesQuotingAndTheDominantTheme) {
  // No decimals and no descriptions, so counts print as integers. Document 1's tie at 4 goes to
  // theme 1, and its theme 3 with 0 gets no row. Document 6's theme 2 holds 10000000 against 1, so
  // the shares round to 0.0000 and 1.0000.
  EXPECT_EQ(tableOf({kThemeNames, 0, nullptr}),
            "document,record,theme,name,occurrences,share,dominant\n"
            "1,1,1,network,4,0.5000,yes\n"
            "1,1,2,\"'=cmd, \"\"quoted\"\"\",4,0.5000,no\n"
            "3,2,3,caf\xC3\xA9,5,1.0000,yes\n"
            "4,3,1,network,2,0.6667,yes\n"
            "4,3,3,caf\xC3\xA9,1,0.3333,no\n"
            "6,4,1,network,1,0.0000,no\n"
            "6,4,2,\"'=cmd, \"\"quoted\"\"\",10000000,1.0000,yes\n");
}

TEST(DocumentThemes, TitlesAndYearsWhenTheDocumentsAreDescribedAndRatiosWithTheirDecimals) {
  const DocumentDescriptions described = {
      {1, {"Maps of science, \"revisited\"", "2019"}},
      {3, {"+plus sign first", ""}},
      {6, {"Caf\xC3\xA9 networks", "1998"}},
  };
  // The three decimals apply to the occurrences column; shares always show four.
  std::string table = documentThemesHeader({kThemeNames, 3, &described});
  // 1.25 / 1.5838 = 0.78924, 0.3333 / 1.5838 = 0.21044.
  const DocumentValues ratios{1, 1, {{0, 1.25}, {3, 0.3333}, {4, 0.0005}}};
  // Values arrive in word order, but rows come out in theme order. Word 4's 0.0005 prints as 0.001
  // occurrences, yet its share is computed from the exact value: 0.0005 / 1.5838 gives 0.0003.
  appendDocumentThemeRows(table, ratios, themesOfDocument(ratios, kThemeOfWord), {kThemeNames, 3, &described});
  // Document 4 has no description, so its title and year cells are empty while the columns stay.
  const DocumentValues undescribed{4, 3, {{1, 2}}};
  appendDocumentThemeRows(table, undescribed, themesOfDocument(undescribed, kThemeOfWord),
                          {kThemeNames, 3, &described});
  EXPECT_EQ(table,
            "document,title,year,record,theme,name,occurrences,share,dominant\n"
            "1,\"Maps of science, \"\"revisited\"\"\",2019,1,1,network,1.250,0.7892,yes\n"
            "1,\"Maps of science, \"\"revisited\"\"\",2019,1,2,\"'=cmd, \"\"quoted\"\"\",0.001,0.0003,no\n"
            "1,\"Maps of science, \"\"revisited\"\"\",2019,1,3,caf\xC3\xA9,0.333,0.2104,no\n"
            "4,,,3,1,network,2.000,1.0000,yes\n");
}

TEST(DocumentThemes, TheDominantThemeIsTheLargestAndAmongEqualsTheLowerNumber) {
  const struct {
    std::vector<DocumentTheme> themes;
    std::size_t dominant;
  } cases[] = {
      {{}, 0},
      {{{2, 1}}, 2},
      {{{1, 4}, {2, 4}}, 1},
      {{{1, 1}, {2, 3}, {3, 3}}, 2},
      {{{3, 2}, {1, 2}}, 1},  // not in theme order: still the lower number
      {{{1, 0.5}, {4, 0.75}, {2, 0.25}}, 4},
  };
  // The largest value wins and ties go to the lower theme number, in any order. An empty list
  // gives 0, and in the last case 0.75 makes theme 4 dominant.
  for (const auto& c : cases) EXPECT_EQ(dominantTheme(c.themes), c.dominant) << c.themes.size();
}

TEST(DocumentThemes, TheTopDocumentsAreTheTenLargestAndTheLowerNumberAmongEquals) {
  TopDocuments top;
  // document % 7 gives values 0..6. Of thirty offers, only ten are kept: higher values first and,
  // among equals, lower document numbers first.
  for (std::int64_t document = 1; document <= 30; ++document) top.offer(document, document % 7);
  // 6 is the value of 6, 13, 20, 27; 5 of 5, 12, 19, 26; 4 of 4, 11, 18, 25.
  const std::vector<std::pair<std::int64_t, double>> expected = {
      {6, 6}, {13, 6}, {20, 6}, {27, 6}, {5, 5}, {12, 5}, {19, 5}, {26, 5}, {4, 4}, {11, 4}};
  EXPECT_EQ(top.ranked(), expected);
}

TEST(DocumentThemes, TheMapListsEachDocumentOnceByTitleOrFileName) {
  // ofWord and ofTheme hold one TopDocuments per word and per theme, and themeOfWord and
  // themeNames travel into the JSON as they are.
  MapDocuments documents;
  documents.ofWord.resize(2);
  documents.ofTheme.resize(1);
  documents.ofWord[0].offer(3, 2);
  documents.ofWord[0].offer(7, 5);
  documents.ofWord[1].offer(3, 1);
  documents.ofTheme[0].offer(3, 3);
  documents.ofTheme[0].offer(7, 5);
  documents.themeOfWord = {1, 1};
  documents.themeNames = {"network"};
  const DocumentDescriptions described = {{7, {"A </script> title", "2020"}}};
  documents.descriptions = &described;
  documents.fileName = [](std::int64_t k) { return "text" + std::to_string(k) + ".txt"; };
  std::string json;
  appendMapDocuments(json, documents);
  EXPECT_EQ(json,
            ",\"documents\":{\"listed\":[[\"text7.txt\",\"A \\u003c/script\\u003e title\",\"2020\"],"
            "[\"text3.txt\",\"\",\"\"]],\"themeOfWord\":[1,1],\"themes\":[\"network\"],"
            "\"ofWord\":[[0,\"5\",1,\"2\"],[1,\"1\"]],\"ofTheme\":[[0,\"5\",1,\"3\"]]}");
}

TEST(PublicationYears, TheMeanYearOfTheDocumentsHoldingEachWord) {
  const DocumentDescriptions described = {
      {1, {"a", "2000"}}, {3, {"b", "2010"}}, {4, {"c", ""}}, {6, {"d", "2003"}},
  };
  const std::vector<std::optional<double>> years =
      averagePublicationYears(kDocuments, kThemeOfWord.size(), described);
  // One entry per word, five in all, whatever documents hold it.
  ASSERT_EQ(years.size(), 5u);
  EXPECT_EQ(years[0], 2001.5);  // documents 1 and 6; the count does not weigh
  EXPECT_EQ(years[1], 2000.0);  // documents 1 and 4, which has no year
  EXPECT_EQ(years[2], 2001.5);  // documents 1 and 6
  EXPECT_EQ(years[3], 2010.0);  // documents 3 and 4
  EXPECT_EQ(years[4], 2000.0);
  // The only description has no year, so no word gets an average and every entry is empty.
  const std::vector<std::optional<double>> none =
      averagePublicationYears(kDocuments, kThemeOfWord.size(), {{4, {"c", ""}}});
  for (const std::optional<double>& year : none) EXPECT_FALSE(year.has_value());
}

}  // namespace
}  // namespace coword
