#include "export/theme_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "export/colour_difference.h"
#include "export/colour_vision.h"

namespace coword {
namespace {

using testing::Lab;

struct PublishedPair {
  Lab one, two;
  double difference;
};

// The 34 pairs Sharma, Wu and Dalal published with CIEDE2000, chosen to catch
// the usual mistakes: hue angles across 0/360, the mean hue's wrap, the a'
// correction near neutral greys, very dark colours.
const PublishedPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColourDifference, Ciede2000GivesThePublishedDifferencesBothWays) {
  for (const PublishedPair& pair : kSharmaPairs) {
    EXPECT_NEAR(testing::ciede2000(pair.one, pair.two), pair.difference, 5e-5)
        << pair.one[0] << " " << pair.one[1] << " " << pair.one[2];
    EXPECT_NEAR(testing::ciede2000(pair.two, pair.one), pair.difference, 5e-5);
  }
}

// The simulation's anchors: white and black stay themselves for every
// reader; a dichromat's view is a projection, so what the simulation gives
// looks the same to them when simulated again, while a pure red moves far.
TEST(ColourVision, KeepsWhiteAndBlackAndProjectsOntoWhatADichromatSees) {
  const auto& visions = testing::colourVisions();
  const auto red = testing::srgbOf("#ff0000");
  for (const testing::ColourVision& vision : visions) {
    SCOPED_TRACE(vision.name);
    const Lab white = testing::labOfSrgb(testing::seenAs(vision, {1, 1, 1}));
    const Lab black = testing::labOfSrgb(testing::seenAs(vision, {0, 0, 0}));
    EXPECT_NEAR(white[0], 100, 0.5);
    EXPECT_NEAR(std::hypot(white[1], white[2]), 0, 1.5);
    EXPECT_NEAR(black[0], 0, 1e-9);
    const auto seen = testing::seenAs(vision, red);
    EXPECT_LT(testing::ciede2000(testing::labOfSrgb(seen),
                                 testing::labOfSrgb(testing::seenAs(vision, seen))),
              2);
  }
  for (const std::size_t deficiency : {1u, 2u}) {  // red is what the red-green dichromats lose
    EXPECT_GT(testing::ciede2000(testing::labOfSrgb(red),
                                 testing::labOfSrgb(testing::seenAs(visions[deficiency], red))),
              20)
        << visions[deficiency].name;
  }
}

std::vector<std::string> themeColours() {
  std::vector<std::string> colours;
  for (std::size_t t = 1; t <= kColouredThemeCount + 1; ++t) colours.push_back(themeColour(t));
  return colours;
}

// The smallest difference between any two of the twelve theme colours and
// the grey of the later themes, as seen under `vision`.
double smallestDifference(const testing::ColourVision& vision, std::string& closest) {
  const std::vector<std::string> colours = themeColours();
  double smallest = 1e9;
  for (std::size_t a = 0; a < colours.size(); ++a) {
    for (std::size_t b = a + 1; b < colours.size(); ++b) {
      const double d = testing::ciede2000(
          testing::labOfSrgb(testing::seenAs(vision, testing::srgbOf(colours[a]))),
          testing::labOfSrgb(testing::seenAs(vision, testing::srgbOf(colours[b]))));
      if (d < smallest) smallest = d, closest = colours[a] + " " + colours[b];
    }
  }
  return smallest;
}

// The palette the picture, the diagram and the map share stays apart for the
// common colour-vision deficiencies as well as in normal vision. The figures
// are what twelve colours and the grey reach together: a search over the
// sRGB cube found no set much farther apart under all four visions at once.
TEST(ThemeColours, TellApartInNormalVisionAndUnderEachDichromacy) {
  struct Floor {
    const char* vision;
    double least;
  };
  for (const Floor floor : {Floor{"normal vision", 13.3}, Floor{"deuteranopia", 13.1},
                            Floor{"protanopia", 13.5}, Floor{"tritanopia", 13.8}}) {
    const auto& visions = testing::colourVisions();
    const auto vision = std::find_if(visions.begin(), visions.end(), [&](const auto& v) {
      return std::string(v.name) == floor.vision;
    });
    ASSERT_NE(vision, visions.end());
    std::string closest;
    const double smallest = smallestDifference(*vision, closest);
    EXPECT_GE(smallest, floor.least) << floor.vision << ": " << closest;
    std::cout << floor.vision << ": smallest CIEDE2000 " << smallest << " (" << closest << ")\n";
  }
}

// Every theme colour stands out from the white canvas, for every reader.
TEST(ThemeColours, StandOutFromTheWhiteCanvas) {
  for (const testing::ColourVision& vision : testing::colourVisions()) {
    for (const std::string& colour : themeColours()) {
      const Lab seen = testing::labOfSrgb(testing::seenAs(vision, testing::srgbOf(colour)));
      EXPECT_GE(testing::ciede2000(seen, {100, 0, 0}), 20) << vision.name << " " << colour;
    }
  }
}

}  // namespace
}  // namespace coword
