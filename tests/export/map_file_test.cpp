/*
 * Builds map pages from synthetic networks and checks them. It checks that no word can add markup
 * or outside references, that every template mark is filled, and that the page stays small at the
 * largest word list. It also checks that the embedded map data holds the links the slider needs,
 * and how themes fold into colour groups. Test pages come from pageOf: lay out the network, put
 * all words in one group, then call mapPage; mapDataOf parses the JSON of the map-data block out
 * again.
 */
#include "export/map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "export/map_links.h"

#include "export/network_picture.h"
#include "export/theme_colours.h"
#include "export/synthetic_network.h"

namespace coword {
namespace {

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search restarts one byte past each hit, so overlapping hits are counted too.
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string pageOf(const testing::SyntheticNetwork& network) {
  const NetworkScene scene = layOutNetwork(network.words, network.cosines, network.summary);
  // Every word gets theme 1, so all fall into the single group "All words".
  const MapGroups groups =
      mapGroupsOfThemes(std::vector<std::size_t>(network.words.size(), 1), {"All words"});
  return mapPage({network.words, network.cosines, scene, groups, network.summary, "Frequency"});
}

// A word can hold any bytes: none may end the data's script element, start
// markup, or turn the page into something that loads anything from outside.
TEST(MapPage, NoWordBreaksOutOfTheDataAndNothingIsLoadedFromOutside) {
  testing::SyntheticNetwork network = testing::syntheticNetwork(
      {"</script><script>alert(1)</script>", "<!-- a", "x & y", "caf\xC3\xA9", "net\xE2\x80\xA6work", "plain"}, 12, 5);
  // Element 1's label, unlike its spelling, is not one of the words passed in.
  network.words[1].label = "<img src=http://example.org/x.png>";
  const std::string page = pageOf(network);

  // A page of no words holds only the template's own markup, so equal counts mean no word added a
  // tag or comment opener.
  const std::string bare = mapPage({{}, StoredMatrix(0), NetworkScene{}, MapGroups{}, {}, "Frequency"});
  EXPECT_EQ(occurrences(page, "</script>"), occurrences(bare, "</script>"));
  EXPECT_EQ(occurrences(page, "<script"), occurrences(bare, "<script"));
  EXPECT_EQ(occurrences(page, "<!--"), occurrences(bare, "<!--"));
  EXPECT_EQ(page.find("<img"), std::string::npos);
  // The page itself names nothing to load, and forbids loading anything.
  for (const char* reference : {"http:", "https:", "src=", "url(", "@import", "fetch(", "XMLHttpRequest"}) {
    // Checked on the empty page, because the test label puts "http:" and "src=" into the escaped
    // data of the full page.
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
  // The apostrophe in the title is written as an HTML entity.
  EXPECT_NE(page.find("Pearson&apos;s r = 0 for "), std::string::npos);
  for (const char* mark : {"@TITLE@", "@SUBTITLE@", "@SIZE_MEANING@", "@GROUPS@", "@DATA@", "@STATISTICS@"}) {
    EXPECT_EQ(page.find(mark), std::string::npos) << mark;
  }
  // The statistics block is left as null here; withWordStatistics fills it in later.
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
  // 1023 words, with the bound set at one million bytes.
  EXPECT_LT(pageOf(network).size(), 1'000'000u);
}

nlohmann::json mapDataOf(const std::string& page) {
  const std::string mark = "<script type=\"application/json\" id=\"map-data\">";
  const std::size_t from = page.find(mark) + mark.size();
  // Takes everything up to the first "</script>" after the mark, which works only because the data
  // escapes every <.
  return nlohmann::json::parse(page.substr(from, page.find("</script>", from) - from));
}

using Pair = std::pair<std::size_t, std::size_t>;

// What the map must hold, found from the cosine table directly: each word's
// ten strongest positive links by its own row, and every pair above the mean.
std::set<Pair> linksToHold(const StoredMatrix& cosines, double mean) {
  // Every pair is stored with its smaller index first, so a link found from both rows is held
  // once.
  std::set<Pair> pairs;
  const std::size_t n = cosines.size();
  for (std::size_t r = 0; r < n; ++r) {
    std::vector<std::pair<double, std::size_t>> row;
    for (std::size_t c = 0; c < n; ++c) {
      if (c != r && cosines.value(r, c) > 0) row.emplace_back(cosines.value(r, c), c);
    }
    // Ties go to the lower column, so the ten kept are fixed: equal cosines at columns 3 and 7
    // keep 3 first.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (std::size_t k = 0; k < std::min<std::size_t>(row.size(), 10); ++k) {
      pairs.insert({std::min(r, row[k].second), std::max(r, row[k].second)});
    }
    for (std::size_t c = r + 1; c < n; ++c) {
      if (cosines.value(r, c) > mean) pairs.insert({r, c});
    }
  }
  return pairs;
}

// The slider reaches down only as far as the page holds links, so the page
// holds each word's strongest links however weak, and every link above the
// mean positive cosine; it starts with exactly the picture's links.
TEST(MapPage, HoldsEachWordsStrongestLinksAndTheSliderSpansExactlyThem) {
  // At 12 words no row has more than 11 other words, so the ten-link cap can only matter at 150.
  for (const std::size_t size : {12u, 150u}) {
    SCOPED_TRACE(size);
    const auto network = testing::syntheticNetwork(testing::madeUpWords(size, 4), size / 2 + 6, 8);
    const NetworkScene scene = layOutNetwork(network.words, network.cosines, network.summary);
    const nlohmann::json data = mapDataOf(pageOf(network));
    const double mean = network.summary.meanPositiveCosine.toDouble();

    std::set<Pair> held, flaggedStrongest, flaggedDrawn;
    double weakest = 2, strongest = 0;
    // Each link is [from, to, cosine, flags]; flag bit 1 marks a word's strongest link and bit 2 a
    // link drawn in the picture.
    for (const auto& link : data["links"]) {
      const Pair pair{link[0].get<std::size_t>(), link[1].get<std::size_t>()};
      EXPECT_TRUE(held.insert(pair).second) << "held twice: " << pair.first << " " << pair.second;
      const double cosine = link[2].get<double>();
      // Compared within 1e-6 because the page writes cosines with limited decimals.
      EXPECT_NEAR(cosine, network.cosines.value(pair.first, pair.second), 1e-6);
      weakest = std::min(weakest, cosine), strongest = std::max(strongest, cosine);
      if (link[3].get<int>() & 1) flaggedStrongest.insert(pair);
      if (link[3].get<int>() & 2) flaggedDrawn.insert(pair);
    }
    EXPECT_EQ(held, linksToHold(network.cosines, mean));
    // The slider's floor is exactly the weakest link the page holds.
    EXPECT_DOUBLE_EQ(data["linkFloor"].get<double>(), weakest);
    EXPECT_EQ(data["linksPerWord"].get<std::size_t>(), kHeldLinksPerWord);
    // Links below the picture's weakest must be there for the slider to add.
    EXPECT_LT(weakest, data["start"].get<double>());

    std::set<Pair> drawn;
    // Starts at 2, above any cosine, so the minimum below takes the first drawn link above the
    // mean.
    double weakestDrawnAboveMean = 2;
    for (const PictureEdge& e : scene.edges.edges) {
      drawn.insert({e.from, e.to});
      if (e.cosine > mean) weakestDrawnAboveMean = std::min(weakestDrawnAboveMean, e.cosine);
    }
    EXPECT_EQ(flaggedDrawn, drawn);
    // The slider starts at the weakest drawn link that lies above the mean.
    EXPECT_NEAR(data["start"].get<double>(), weakestDrawnAboveMean, 1e-6);
    // Each word's strongest link is marked, to be kept while the slider rises.
    for (std::size_t w = 0; w < size; ++w) {
      double best = 0;
      for (std::size_t c = 0; c < size; ++c) {
        // Each pair is read with its smaller index first, as the map data stores it.
        if (c != w) best = std::max(best, network.cosines.value(std::min(w, c), std::max(w, c)));
      }
      const bool marked = std::any_of(flaggedStrongest.begin(), flaggedStrongest.end(), [&](const Pair& p) {
        return (p.first == w || p.second == w) &&
               network.cosines.value(p.first, p.second) == best;
      });
      // A word with no positive cosine to any other has no strongest link to mark.
      EXPECT_TRUE(best == 0 || marked) << w;
    }
  }
}

TEST(MapGroups, ColouredThemesOnTheirOwnAndTheRestTogether) {
  const MapGroups few = mapGroupsOfThemes({1, 3, 2, 1}, {"Map", "Citation", "Knowledge"});
  // Theme numbers start at 1 and group indices at 0, so theme t lands in group t - 1.
  EXPECT_EQ(few.ofWord, (std::vector<std::size_t>{0, 2, 1, 0}));
  EXPECT_EQ(few.names,
            (std::vector<std::string>{"Theme 1: Map", "Theme 2: Citation", "Theme 3: Knowledge"}));
  EXPECT_EQ(few.kind, "Theme");

  std::vector<std::string> names;
  // Gives the names w1 to w31.
  for (int t = 1; t <= 31; ++t) names.push_back(std::to_string(t).insert(0, 1, 'w'));
  const MapGroups many = mapGroupsOfThemes({1, 12, 13, 31, 6}, names);
  // Themes 13 and 31 both land in group 12, the last one. Since there are kColouredThemeCount + 1
  // groups, that makes 12 coloured themes, with group 12 for the rest.
  EXPECT_EQ(many.ofWord, (std::vector<std::size_t>{0, 11, 12, 12, 5}));
  ASSERT_EQ(many.names.size(), kColouredThemeCount + 1);
  EXPECT_EQ(many.names[11], "Theme 12: w12");
  EXPECT_EQ(many.names.back(), "Other themes");
  EXPECT_STREQ(themeColour(13), themeColour(31));
  EXPECT_STRNE(themeColour(12), themeColour(13));
}

}  // namespace
}  // namespace coword
