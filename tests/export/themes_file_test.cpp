/*
 * Checks the themes CSV byte for byte and the strategic diagram's SVG on a six-word network whose
 * four themes fall one into each quadrant, then checks that the network picture and the diagram
 * fill each theme with the same colour. Every test here is built on sampleThemes, so changing its
 * links or frequencies changes the golden bytes and medians below.
 */
#include "export/themes_file.h"

#include <gtest/gtest.h>

#include "export/network_picture.h"
#include "export/strategic_diagram.h"
#include "export/theme_colours.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using ThemesFile = testing::ScratchDirectoryTest;

// Words whose labels need quoting and a spelling beyond ASCII (UTF-8 é).
const std::vector<NetworkWord> kWords = {
    {"Network", "Network", "NETWORK", "v1", "10", 1},     {"R&d, \"lab\"", "R&d, \"lab\"", "R&D, \"LAB\"", "v2", "6", 1},
    {"Caf", "Caf\xc3\xa9", "CAF", "v3", "5", 2},          {"Map", "Map", "MAP", "v4", "4", 2},
    {"Science", "Science", "SCIENCE", "v5", "3", 3},      {"Tag", "Tag", "TAG", "v6", "1", 4},
};

// The hand-computed network of the theme tests.
Themes sampleThemes() {
  std::vector<Number> frequencies;
  // A theme's frequency column sums its words' parsed frequencies, e.g. theme 1 is 10 + 6 = 16.
  for (const NetworkWord& w : kWords) frequencies.push_back(parseNumber(w.frequency));
  return themesOf({7, 7, 3, 3, 9, 0},
                  {{0, 1, 0.5}, {2, 3, 0.4}, {0, 2, 0.2}, {1, 4, 0.3}, {3, 5, 0.1}}, frequencies);
}

TEST_F(ThemesFile, GoldenBytesWithQuotingUtf8AndFourDecimals) {
  // The last argument fills the documents column in theme order. Median centrality (0.5 + 0.9) / 2
  // = 0.7 and median density (0 + 8) / 2 = 4 put theme 1 (1.3, 12.5) among Motor, theme 2 (0.5, 8)
  // Niche, theme 3 (0.9, 0) Basic and theme 4 (0.1, 0) Emerging or declining themes.
  writeThemesFile("themes.csv", sampleThemes(), kWords, {12, 7, 0, 1});
  // Members holding a comma and quotes are wrapped in quotes with the inner quotes doubled; the
  // UTF-8 é passes unquoted.
  EXPECT_EQ(readFile("themes.csv"),
            "theme,name,words,frequency,centrality,density,quadrant,members,documents\n"
            "1,Network,2,16,1.3000,12.5000,Motor themes,\"Network; R&d, \"\"lab\"\"\",12\n"
            "2,Caf\xc3\xa9,2,9,0.5000,8.0000,Niche themes,Caf\xc3\xa9; Map,7\n"
            "3,Science,1,3,0.9000,0.0000,Basic themes,Science,0\n"
            "4,Tag,1,1,0.1000,0.0000,Emerging or declining themes,Tag,1\n");
}

TEST_F(ThemesFile, NoThemesIsTheHeaderAlone) {
  writeThemesFile("themes_oe.csv", Themes{}, {}, {});
  EXPECT_EQ(readFile("themes_oe.csv"),
            "theme,name,words,frequency,centrality,density,quadrant,members,documents\n");
}

TEST(StrategicDiagram, SameThemesSameBytesWithQuadrantsTitleAndEveryTheme) {
  const Themes themes = sampleThemes();
  const std::string svg = drawStrategicDiagram(themes, kWords, "word counts");
  EXPECT_EQ(svg, drawStrategicDiagram(themes, kWords, "word counts"));
  // rfind from position 0 can only match at the start, so the XML declaration must open the file.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  for (const char* text :
       {">Strategic diagram of 4 themes of the word counts</text>", ">Motor themes</text>",
        ">Basic themes</text>", ">Niche themes</text>", ">Emerging or declining themes</text>",
        ">Network</text>", ">R&amp;d, &quot;lab&quot;</text>", ">Caf\xc3\xa9</text>",
        ">Map</text>", "median 0.7000</text>", "median 4.0000</text>"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  std::size_t circles = 0;
  // Exactly four matches means one circle per theme and no other element starting with <circle.
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++circles;
  EXPECT_EQ(circles, 4u);
}

TEST(StrategicDiagram, NoThemesOrOneThemeStillDraw) {
  const std::string none = drawStrategicDiagram(Themes{}, {}, "observed/expected ratios");
  EXPECT_NE(none.find("Strategic diagram of 0 themes of the observed/expected ratios"),
            std::string::npos);
  EXPECT_NE(none.find("</svg>"), std::string::npos);
  const std::vector<NetworkWord> one = {{"Network", "Network", "NETWORK", "v1", "7", 1}};
  const std::string single =
      drawStrategicDiagram(themesOf({0}, {}, {Number::integer(7)}), one, "word counts");
  EXPECT_NE(single.find(">Network</text>"), std::string::npos);
  // With one theme both medians come from a single value; the text nan or inf would reveal a
  // non-finite number in the SVG.
  EXPECT_EQ(single.find("nan"), std::string::npos);
  EXPECT_EQ(single.find("inf"), std::string::npos);
}

// The network picture colours each word by its theme, in the colour the
// strategic diagram gives that theme.
TEST(StrategicDiagram, ThemeColoursAreTheNetworkPicturesColours) {
  StoredMatrix cosines(kWords.size());
  for (std::size_t r = 0; r < kWords.size(); ++r) {
    for (std::size_t c = 0; c < kWords.size(); ++c) cosines.set(r, c, r == c ? "0" : "0.250000");
  }
  const std::string picture = drawNetworkPicture(kWords, cosines, {});
  const std::string diagram = drawStrategicDiagram(sampleThemes(), kWords, "word counts");
  // The picture draws one circle per word, in word-list order.
  std::size_t at = 0;
  for (const NetworkWord& word : kWords) {
    // Searching from at + 1 moves past the previous circle; the first fill after each circle must
    // be its theme's colour directly before its title, and the diagram must use that fill before
    // the title of the same theme.
    at = picture.find("<circle", at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::string fill = std::string("fill=\"") + themeColour(word.theme) + "\"><title>";
    EXPECT_EQ(picture.substr(picture.find("fill=", at), fill.size()), fill) << word.label;
    EXPECT_NE(diagram.find(fill + "Theme " + std::to_string(word.theme) + ":"), std::string::npos);
  }
  EXPECT_STRNE(themeColour(1), themeColour(2));
  // Theme 0, a word without a theme, shares the grey of theme 13, the first beyond the coloured
  // themes.
  EXPECT_STREQ(themeColour(0), themeColour(13));
}

}  // namespace
}  // namespace coword
