#include "export/map_file.h"

#include <gtest/gtest.h>

#include "export/network_picture.h"
#include "export/theme_colours.h"
#include "export/synthetic_network.h"

namespace coword {
namespace {

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string pageOf(const testing::SyntheticNetwork& network) {
  const NetworkScene scene = layOutNetwork(network.words, network.cosines, network.summary);
  const MapGroups groups =
      mapGroupsOfThemes(std::vector<std::size_t>(network.words.size(), 1), {"All words"});
  return mapPage({network.words, network.cosines, scene, groups, network.summary, "Frequency"});
}

// A word can hold any bytes: none may end the data's script element, start
// markup, or turn the page into something that loads anything from outside.
TEST(MapPage, NoWordBreaksOutOfTheDataAndNothingIsLoadedFromOutside) {
  testing::SyntheticNetwork network = testing::syntheticNetwork(
      {"</script><script>alert(1)</script>", "<!-- a", "x & y", "caf\xC3\xA9", "net\xE2\x80\xA6work", "plain"}, 12, 5);
  network.words[1].label = "<img src=http://example.org/x.png>";
  const std::string page = pageOf(network);

  const std::string bare = mapPage({{}, StoredMatrix(0), NetworkScene{}, MapGroups{}, {}, "Frequency"});
  EXPECT_EQ(occurrences(page, "</script>"), occurrences(bare, "</script>"));
  EXPECT_EQ(occurrences(page, "<script"), occurrences(bare, "<script"));
  EXPECT_EQ(occurrences(page, "<!--"), occurrences(bare, "<!--"));
  EXPECT_EQ(page.find("<img"), std::string::npos);
  // The page itself names nothing to load, and forbids loading anything.
  for (const char* reference : {"http:", "https:", "src=", "url(", "@import", "fetch(", "XMLHttpRequest"}) {
    EXPECT_EQ(bare.find(reference), std::string::npos) << reference;
  }
  EXPECT_NE(bare.find("default-src 'none'"), std::string::npos);
  EXPECT_NE(page.find(R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")"), std::string::npos);
  EXPECT_NE(page.find(R"("caf\u00e9")"), std::string::npos);
  EXPECT_NE(page.find(R"("net\u2026work")"), std::string::npos);
}

TEST(MapPage, TitleIsThePicturesEscapedAndEveryMarkIsFilledIn) {
  const testing::SyntheticNetwork network = testing::syntheticNetwork(testing::madeUpWords(40, 3), 30, 3);
  const std::string page = pageOf(network);
  const std::string title = "<title>Cosine network of 40 words: mean cosine ";
  EXPECT_NE(page.find(title), std::string::npos);
  EXPECT_NE(page.find("Pearson&apos;s r = 0 for "), std::string::npos);
  for (const char* mark : {"@TITLE@", "@SUBTITLE@", "@SIZE_MEANING@", "@GROUPS@", "@DATA@", "@STATISTICS@"}) {
    EXPECT_EQ(page.find(mark), std::string::npos) << mark;
  }
  EXPECT_NE(page.find("<script type=\"application/json\" id=\"word-statistics\">null</script>"),
            std::string::npos);
  EXPECT_NE(page.find("id=\"details\""), std::string::npos);
  EXPECT_NE(page.find("\"sizeName\":\"Frequency\""), std::string::npos);
  // The page's script and style sheet are inline.
  EXPECT_NE(page.find("window.cowordMap"), std::string::npos);
  EXPECT_NE(page.find("#details dl"), std::string::npos);
}

TEST(MapPage, StaysWellBelowThreeMegabytesAtTheLargestWordList) {
  const testing::SyntheticNetwork network = testing::syntheticNetwork(testing::madeUpWords(1023, 7), 400, 11);
  EXPECT_LT(pageOf(network).size(), 1'000'000u);
}

TEST(MapGroups, ColouredThemesOnTheirOwnAndTheRestTogether) {
  const MapGroups few = mapGroupsOfThemes({1, 3, 2, 1}, {"Map", "Citation", "Knowledge"});
  EXPECT_EQ(few.ofWord, (std::vector<std::size_t>{0, 2, 1, 0}));
  EXPECT_EQ(few.names,
            (std::vector<std::string>{"Theme 1: Map", "Theme 2: Citation", "Theme 3: Knowledge"}));
  EXPECT_EQ(few.kind, "Theme");

  std::vector<std::string> names;
  for (int t = 1; t <= 31; ++t) names.push_back(std::to_string(t).insert(0, 1, 'w'));
  const MapGroups many = mapGroupsOfThemes({1, 12, 13, 31, 6}, names);
  EXPECT_EQ(many.ofWord, (std::vector<std::size_t>{0, 11, 12, 12, 5}));
  ASSERT_EQ(many.names.size(), kColouredThemeCount + 1);
  EXPECT_EQ(many.names[11], "Theme 12: w12");
  EXPECT_EQ(many.names.back(), "Other themes");
  EXPECT_STREQ(themeColour(13), themeColour(31));
  EXPECT_STRNE(themeColour(12), themeColour(13));
}

}  // namespace
}  // namespace coword
