#include "export/network_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "export/force_layout.h"
#include "export/label_placement.h"
#include "export/node_separation.h"
#include "export/picture_edges.h"
#include "export/synthetic_network.h"

namespace coword {
namespace {

std::vector<double> symmetric(std::size_t n, const std::vector<PictureEdge>& cells) {
  std::vector<double> cosines(n * n, 0.0);
  for (const PictureEdge& e : cells) cosines[e.from * n + e.to] = cosines[e.to * n + e.from] = e.cosine;
  return cosines;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> pairsOf(const PictureEdgeSelection& s) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (const PictureEdge& e : s.edges) pairs.emplace_back(e.from, e.to);
  return pairs;
}

TEST(PictureEdges, StrongestLinkOfEveryWordAndLinksAboveTheMean) {
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // Words 0-1 strongly tied, 2-3 weakly, 4 tied to nothing.
  const auto cosines = symmetric(5, {{0, 1, 0.9}, {2, 3, 0.2}, {0, 2, 0.1}, {1, 3, 0.05}});
  const PictureEdgeSelection s = selectPictureEdges(5, cosines, 0.3);
  EXPECT_EQ(pairsOf(s), (Pairs{{2, 3}, {0, 1}}));  // weakest first
  EXPECT_EQ(s.aboveMean, 1u);
  EXPECT_EQ(s.aboveMeanShown, 1u);
  // A lower mean lets the weaker links in as well.
  EXPECT_EQ(pairsOf(selectPictureEdges(5, cosines, 0.01)), (Pairs{{1, 3}, {0, 2}, {2, 3}, {0, 1}}));
  // Equal strongest links: the first one (word 0 keeps 0-1, word 3 keeps 1-3).
  EXPECT_EQ(pairsOf(selectPictureEdges(
                4, symmetric(4, {{0, 1, 0.5}, {0, 2, 0.5}, {1, 3, 0.9}, {2, 3, 0.9}}), 0.95)),
            (Pairs{{0, 1}, {2, 3}, {1, 3}}));
  EXPECT_TRUE(selectPictureEdges(3, std::vector<double>(9, 0.0), 0.0).edges.empty());
}

TEST(PictureEdges, LinksAboveTheMeanAreCappedStrongestFirst) {
  const std::size_t n = 12;  // 66 pairs, all above the mean; the cap is 24
  std::vector<PictureEdge> cells;
  for (std::uint32_t a = 0; a < n; ++a) {
    for (std::uint32_t b = a + 1; b < n; ++b) cells.push_back({a, b, 0.5 + 0.001 * (a * n + b)});
  }
  const PictureEdgeSelection s = selectPictureEdges(n, symmetric(n, cells), 0.1);
  EXPECT_EQ(s.aboveMean, 66u);
  EXPECT_EQ(s.aboveMeanShown, kAboveMeanLinksPerWord * n);
  // The strongest above-mean links come from the last rows; every word still
  // keeps its own strongest link, which for each is its link to word 11.
  double weakestShown = 1;
  std::size_t toLast = 0;
  for (const PictureEdge& e : s.edges) {
    weakestShown = std::min(weakestShown, e.cosine);
    toLast += e.to == n - 1;
  }
  EXPECT_EQ(toLast, n - 1);
  EXPECT_GE(s.edges.size(), kAboveMeanLinksPerWord * n);
  EXPECT_LE(s.edges.size(), kAboveMeanLinksPerWord * n + n);
  for (std::size_t i = 1; i < s.edges.size(); ++i) EXPECT_LE(s.edges[i - 1].cosine, s.edges[i].cosine);
  // Word 0's links are the weakest of all: only its strongest one is drawn.
  EXPECT_DOUBLE_EQ(weakestShown, 0.5 + 0.001 * 11);
}

double distance(const LayoutPoint& a, const LayoutPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(ForceLayout, LinkedWordsLieTogetherAndTheResultRepeats) {
  // Two cliques of five joined by one weak link, and a word without links.
  std::vector<LayoutLink> links;
  for (std::uint32_t base : {0u, 5u}) {
    for (std::uint32_t a = base; a < base + 5; ++a) {
      for (std::uint32_t b = a + 1; b < base + 5; ++b) links.push_back({a, b, 1.0f});
    }
  }
  links.push_back({4, 5, 0.2f});
  const auto points = forceLayout(11, links);
  EXPECT_EQ(points, forceLayout(11, links));
  double within = 0, between = 0;
  for (std::size_t a = 0; a < 10; ++a) {
    ASSERT_TRUE(std::isfinite(points[a].x) && std::isfinite(points[a].y));
    for (std::size_t b = a + 1; b < 10; ++b) {
      (a / 5 == b / 5 ? within : between) = std::max(a / 5 == b / 5 ? within : between,
                                                     distance(points[a], points[b]));
    }
  }
  double closestBetween = 1e9;
  for (std::size_t a = 0; a < 5; ++a) {
    for (std::size_t b = 5; b < 10; ++b) closestBetween = std::min(closestBetween, distance(points[a], points[b]));
  }
  EXPECT_LT(within, closestBetween * 2);
  for (std::size_t a = 0; a < 10; ++a) EXPECT_GT(distance(points[a], points[10]), 0.3);
  for (std::size_t a = 0; a < 10; ++a) {
    for (std::size_t b = a + 1; b < 10; ++b) EXPECT_GT(distance(points[a], points[b]), 0.05);
  }
  EXPECT_TRUE(forceLayout(0, {}).empty());
  EXPECT_EQ(forceLayout(1, {}).size(), 1u);
}

bool overlaps(const LabelBox& a, const LabelBox& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

TEST(LabelPlacement, CrowdedLabelsMoveApartInsideTheArea) {
  // Eight nodes in a tight row, each with a label wider than the spacing.
  // A ninth node stands alone.
  std::vector<LabelRequest> requests;
  for (int i = 0; i < 8; ++i) requests.push_back({100.0 + 20 * i, 150, 4, 70, 14});
  requests.push_back({200, 250, 4, 70, 14});
  std::vector<std::size_t> order = {3, 0, 1, 2, 4, 5, 6, 7, 8};
  const LabelBox area{0, 0, 400, 300};
  const auto placed = placeLabels(requests, order, area);
  ASSERT_EQ(placed.size(), 9u);
  for (std::size_t a = 0; a < placed.size(); ++a) {
    const LabelBox& box = placed[a].box;
    EXPECT_GE(box.left, area.left);
    EXPECT_LE(box.right, area.right);
    for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_FALSE(overlaps(box, placed[b].box)) << a << " " << b;
    for (const LabelRequest& r : requests) {
      EXPECT_FALSE(overlaps(box, {r.x - r.radius, r.y - r.radius, r.x + r.radius, r.y + r.radius}));
    }
  }
  // A label with room to spare sits right of its node.
  EXPECT_TRUE(placed[8].nearNode);
  EXPECT_DOUBLE_EQ(placed[8].box.left, 200.0 + 4 + 2);
}

TEST(NetworkPicture, SameInputSamePictureWithEveryLabelAndTheTitle) {
  auto network = testing::syntheticNetwork({"NETWORK", "R&D", "3D", "SCIENCE", "#TAG", "MAP"}, 5, 3);
  network.words[1].spelling = "R&d";
  network.summary = testing::figuresOf(0.16666, 0.5, 0.1234, 0.4567);
  const std::string svg = drawNetworkPicture(network.words, network.cosines, network.summary);
  EXPECT_EQ(svg, drawNetworkPicture(network.words, network.cosines, network.summary));
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  for (const char* label : {">Network</text>", ">R&amp;d</text>", ">3D</text>", ">#TAG</text>"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_NE(svg.find("Cosine network of 6 words: mean cosine 0.167; Pearson&apos;s r = 0 for "
                     "0.123 &lt; cosine &lt; 0.457"),
            std::string::npos);
  std::size_t circles = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++circles;
  EXPECT_EQ(circles, 6u);
}

TEST(NetworkPicture, NoWordsOrOneWordStillMakeAPicture) {
  const std::string none = drawNetworkPicture({}, StoredMatrix(0), {});
  EXPECT_NE(none.find("Cosine network of 0 words"), std::string::npos);
  EXPECT_NE(none.find("</svg>"), std::string::npos);
  StoredMatrix one(1);
  one.set(0, 0, "  0.000000");
  const std::string single = drawNetworkPicture({{"Network", "Network", "NETWORK", "v1", "7"}}, one, {});
  EXPECT_NE(single.find(">Network</text>"), std::string::npos);
  EXPECT_EQ(single.find("<line x1"), std::string::npos);
  EXPECT_EQ(single.find("nan"), std::string::npos);
}

TEST(NodeSeparation, HeapedCirclesEndApartInsideTheAreaAndSeparateCirclesStay) {
  // Twelve circles of growing size heaped on two spots, as the frequent words
  // end up in the middle of a layout, and two that are already apart.
  PlacedNodes nodes;
  for (int i = 0; i < 12; ++i) {
    nodes.x.push_back(i % 2 ? 300.0 : 303.0);
    nodes.y.push_back(200.0);
    nodes.radius.push_back(4.0 + 2 * i);
  }
  nodes.x.insert(nodes.x.end(), {40.0, 560.0});
  nodes.y.insert(nodes.y.end(), {40.0, 360.0});
  nodes.radius.insert(nodes.radius.end(), {5.0, 5.0});
  const LabelBox area{10, 10, 590, 390};
  PlacedNodes again = nodes;
  separateNodes(nodes, 4, area);
  separateNodes(again, 4, area);
  EXPECT_EQ(nodes.x, again.x);
  EXPECT_EQ(nodes.y, again.y);
  for (std::size_t i = 0; i < nodes.x.size(); ++i) {
    EXPECT_TRUE(nodes.x[i] >= area.left && nodes.x[i] <= area.right) << i;
    EXPECT_TRUE(nodes.y[i] >= area.top && nodes.y[i] <= area.bottom) << i;
    for (std::size_t j = i + 1; j < nodes.x.size(); ++j) {
      EXPECT_GE(std::hypot(nodes.x[i] - nodes.x[j], nodes.y[i] - nodes.y[j]),
                nodes.radius[i] + nodes.radius[j] + 4 - 1e-6)
          << i << " " << j;
    }
  }
  EXPECT_EQ(nodes.x[12], 40.0);
  EXPECT_EQ(nodes.y[13], 360.0);
}

// The circles of a picture: centre and radius.
std::vector<std::array<double, 3>> circlesOf(const std::string& svg) {
  std::vector<std::array<double, 3>> circles;
  auto number = [&](std::size_t from, const char* attribute) {
    const std::size_t at = svg.find(attribute, from) + std::strlen(attribute);
    return std::strtod(svg.c_str() + at, nullptr);
  };
  for (std::size_t at = svg.find("<circle "); at != std::string::npos;
       at = svg.find("<circle ", at + 1)) {
    circles.push_back({number(at, " cx=\""), number(at, " cy=\""), number(at, " r=\"")});
  }
  return circles;
}

TEST(NetworkPicture, EquallyFrequentWordsGetCirclesThatNeitherFillTheCanvasNorOverlap) {
  // Sums of ratios are all about the same: at full size, 600 circles would
  // cover much of the canvas and heap up where the links pull them together.
  auto network = testing::syntheticNetwork(testing::madeUpWords(600, 5), 200, 9);
  for (NetworkWord& w : network.words) w.frequency = "12.500";
  const std::string svg = drawNetworkPicture(network.words, network.cosines, network.summary);
  const double width = std::strtod(svg.c_str() + svg.find(" width=\"") + 8, nullptr);
  const auto circles = circlesOf(svg);
  ASSERT_EQ(circles.size(), 600u);
  double area = 0;
  for (const auto& c : circles) area += std::numbers::pi * c[2] * c[2];
  EXPECT_LE(area, 0.08 * width * width * 1.01);
  // Coordinates are written with one decimal; a tenth of a pixel of rounding is allowed.
  std::size_t overlapping = 0;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    for (std::size_t j = i + 1; j < circles.size(); ++j) {
      const double d = std::hypot(circles[i][0] - circles[j][0], circles[i][1] - circles[j][1]);
      overlapping += d < circles[i][2] + circles[j][2] - 0.2;
    }
  }
  EXPECT_EQ(overlapping, 0u);
}

}  // namespace
}  // namespace coword

namespace coword {
namespace {

// The legend says what area, colour and line width mean; the ratio network's
// title says which network it is, and its legend what its node sizes show.
TEST(NetworkPicture, TitleAndLegendSayWhatTheNetworkShows) {
  const auto network = testing::syntheticNetwork(testing::madeUpWords(12, 3), 8, 2);
  const std::string counts = drawNetworkPicture(network.words, network.cosines, network.summary);
  const std::string ratios =
      drawNetworkPicture(network.words, network.cosines, network.summary, NetworkKind::Ratios);
  EXPECT_NE(counts.find(">Cosine network of 12 words: "), std::string::npos);
  EXPECT_NE(counts.find(">Node area: the word&apos;s frequency in all documents. Colour: the "
                        "word&apos;s theme, numbered as in themes.csv (grey: theme 13 and later).</text>"),
            std::string::npos);
  EXPECT_NE(ratios.find(">Observed/expected cosine network of 12 words: "), std::string::npos);
  EXPECT_NE(ratios.find(">Node area: the word&apos;s sum of observed/expected ratios (not its "
                        "frequency). Colour: the word&apos;s theme, numbered as in themes_oe.csv "
                        "(grey: theme 13 and later).</text>"),
            std::string::npos);
  for (const std::string& svg : {counts, ratios}) {
    EXPECT_NE(svg.find(">Line width: cosine. Lines: each word&apos;s strongest link"),
              std::string::npos);
  }
}

// Every circle and every label lies inside the picture's own extent (its
// viewBox), however crowded the network.
TEST(NetworkPicture, EverythingDrawnLiesInsideThePicture) {
  for (const std::size_t words : {2u, 30u, 1023u}) {
    SCOPED_TRACE(words);
    const auto network = testing::syntheticNetwork(testing::madeUpWords(words, 7), words / 2 + 4, 11);
    const std::string svg = drawNetworkPicture(network.words, network.cosines, network.summary);
    const char* box = svg.c_str() + svg.find(" viewBox=\"") + 10;
    char* end = nullptr;
    const double left = std::strtod(box, &end);
    const double top = std::strtod(end, &end);
    const double right = left + std::strtod(end, &end);
    const double bottom = top + std::strtod(end, &end);
    for (const auto& c : circlesOf(svg)) {
      EXPECT_GE(c[0] - c[2], left);
      EXPECT_LE(c[0] + c[2], right);
      EXPECT_GE(c[1] - c[2], top);
      EXPECT_LE(c[1] + c[2], bottom);
    }
    std::size_t texts = 0;
    for (std::size_t at = svg.find("<text x=\""); at != std::string::npos;
         at = svg.find("<text x=\"", at + 1), ++texts) {
      const double x = std::strtod(svg.c_str() + at + 9, nullptr);
      const double y = std::strtod(svg.c_str() + svg.find(" y=\"", at) + 4, nullptr);
      EXPECT_GE(x, left);
      EXPECT_LE(y, bottom);
      EXPECT_GE(y, top);
    }
    EXPECT_EQ(texts, words + 3);  // the labels, the title and two legend lines
  }
}

}  // namespace
}  // namespace coword
