// The pictures as a reader meets them: every label by its own node, a key
// that names the theme colours, and strategic diagrams whose circles and
// labels neither overlap nor cross the axes. Measured on the pictures of a
// whole run on the sample corpus and on dense made-up networks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "export/network_picture.h"
#include "export/strategic_diagram.h"
#include "export/svg_shapes.h"
#include "export/svg_text.h"
#include "export/synthetic_network.h"
#include "export/theme_colours.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "similarity/themes.h"

namespace coword {
namespace {

using testing::Extent;
using testing::SvgCircle;
using testing::SvgText;

// The pictures of one scripted run on the sample corpus, ratio use included.
class SampleRunPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::ScratchDirectory(std::filesystem::temp_directory_path(),
                                            testing::ScratchDirectory::Entered::No);
    testing::copySampleCorpus(folder_->path());
    const std::string command = "cd '" + folder_->path().string() + "' && '" + COWORD_BINARY +
                                "' --words words.txt --documents 8 --ratio yes "
                                ">out.txt 2>&1 </dev/null";
    status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() { delete folder_; }

  static std::string picture(const char* name) {
    EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0);
    return testing::fileBytes((folder_->path() / name).string());
  }

  static testing::ScratchDirectory* folder_;
  static int status_;
};
testing::ScratchDirectory* SampleRunPictures::folder_ = nullptr;
int SampleRunPictures::status_ = -1;

// ---- labels by their own nodes -----------------------------------------------

// Each word's label extent as a viewer draws it: the text's baseline sits
// 0.3 of its size above the bottom of a box 1.15 sizes high.
Extent labelExtent(const SvgText& t) {
  return {t.x, t.y - 0.85 * t.size, t.x + textWidth(t.text, t.size), t.y + 0.3 * t.size};
}

// The point of a label nearest its node's centre: where the eye goes from
// the node to its label.
Extent anchorOf(const Extent& box, const SvgCircle& node) {
  const double x = std::clamp(node.x, box.left, box.right);
  const double y = std::clamp(node.y, box.top, box.bottom);
  return {x, y, x, y};
}

// The words whose label (`whole`: its whole extent; else its anchor) lies as
// near another word's circle as its own, with both distances.
std::vector<std::string> labelsNearerAnotherNode(const std::string& svg, bool whole) {
  const std::vector<SvgCircle> nodes =
      testing::svgCircles(testing::svgGroup(svg, "<g stroke=\"#ffffff\" stroke-width=\"1\">"));
  const std::vector<SvgText> labels =
      testing::svgTexts(testing::svgGroup(svg, "<g fill=\"#1b1b1b\" stroke=\"#ffffff\""));
  EXPECT_EQ(nodes.size(), labels.size());
  std::vector<std::string> ambiguous;
  for (std::size_t i = 0; i < std::min(nodes.size(), labels.size()); ++i) {
    const Extent box = whole ? labelExtent(labels[i]) : anchorOf(labelExtent(labels[i]), nodes[i]);
    const double own = testing::distanceFromCircle(box, nodes[i]);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      const double other = testing::distanceFromCircle(box, nodes[j]);
      if (j != i && other <= own) {
        ambiguous.push_back(labels[i].text + " (" + std::to_string(own) + " from its node, " +
                            std::to_string(other) + " from " + labels[j].text + ")");
      }
    }
  }
  return ambiguous;
}

// On the sample corpus there is room for every label to lie wholly nearer
// its own node than any other.
TEST_F(SampleRunPictures, EveryLabelIsNearestItsOwnNode) {
  for (const char* name : {"cosine.svg", "cos_oe.svg"}) {
    const std::string svg = picture(name);
    EXPECT_EQ(labelsNearerAnotherNode(svg, true), std::vector<std::string>{}) << name;
  }
}

// Dense networks, where the frequent words heap in the middle and a long
// label cannot always keep clear of every neighbour: there each label's
// anchor is still nearest its own node, and nearly every whole label is.
TEST(LabelsByTheirNodes, EveryLabelIsNearestItsOwnNodeInDenseNetworks) {
  for (const std::size_t size : {120u, 1023u}) {
    SCOPED_TRACE(size);
    const auto network = testing::syntheticNetwork(testing::madeUpWords(size, 7), size / 3 + 8, 11);
    const std::string svg = drawNetworkPicture(network.words, network.cosines, network.summary);
    const auto anchors = labelsNearerAnotherNode(svg, false);
    EXPECT_EQ(anchors.size(), 0u) << (anchors.empty() ? "" : anchors.front());
    const auto wholes = labelsNearerAnotherNode(svg, true);
    std::cout << size << " words: " << wholes.size() << " labels not wholly nearest their node\n";
    EXPECT_LE(wholes.size(), size / 50) << (wholes.empty() ? "" : wholes.front());
  }
}

// ---- the key of theme colours -------------------------------------------------

TEST_F(SampleRunPictures, KeyNamesEachThemeInItsColourAsThemesCsvNamesIt) {
  for (const auto& [name, table] : {std::pair{"cosine.svg", "themes.csv"}, std::pair{"cos_oe.svg", "themes_oe.csv"}}) {
    SCOPED_TRACE(name);
    // themes.csv: theme,name,... one row per theme after the header.
    std::vector<std::string> names;
    const std::string csv = picture(table);
    for (std::size_t at = csv.find('\n'); at + 1 < csv.size(); at = csv.find('\n', at + 1)) {
      const std::size_t comma = csv.find(',', at);
      names.push_back(csv.substr(comma + 1, csv.find(',', comma + 1) - comma - 1));
    }
    ASSERT_EQ(names.size(), 3u);
    const std::string key = testing::svgGroup(picture(name), "<g id=\"key\"");
    const std::vector<SvgCircle> dots = testing::svgCircles(key);
    const std::vector<SvgText> texts = testing::svgTexts(key);
    ASSERT_EQ(dots.size(), names.size());
    ASSERT_EQ(texts.size(), names.size() + 1);  // the heading, then one entry per theme
    for (std::size_t t = 0; t < names.size(); ++t) {
      EXPECT_EQ(texts[t + 1].text, "Theme " + std::to_string(t + 1) + ": " + names[t]);
      EXPECT_EQ(dots[t].fill, themeColour(t + 1));
    }
  }
}

// With more themes than colours, the later ones share the grey entry; the
// key lies under every node and label and inside the picture.
TEST(PictureKey, ColouredThemesThenTheGreyRestUnderTheNetwork) {
  auto network = testing::syntheticNetwork(testing::madeUpWords(60, 3), 30, 5);
  std::vector<std::string> names;
  for (std::size_t t = 1; t <= 15; ++t) names.push_back("topic " + std::to_string(t));
  for (std::size_t i = 0; i < network.words.size(); ++i) network.words[i].theme = i % 15 + 1;
  const NetworkScene scene = layOutNetwork(network.words, network.cosines, network.summary);
  const std::string svg = drawNetworkPicture(scene, network.words, network.summary,
                                             NetworkKind::Counts, names);
  const std::string key = testing::svgGroup(svg, "<g id=\"key\"");
  const std::vector<SvgCircle> dots = testing::svgCircles(key);
  const std::vector<SvgText> texts = testing::svgTexts(key);
  ASSERT_EQ(dots.size(), kColouredThemeCount + 1);
  ASSERT_EQ(texts.size(), kColouredThemeCount + 2);
  EXPECT_EQ(texts[12].text, "Theme 12: topic 12");
  EXPECT_EQ(texts.back().text, "Other themes");
  EXPECT_EQ(dots.back().fill, themeColour(13));

  const double height = testing::svgNumber(svg.substr(0, svg.find('>', svg.find("<svg"))), "height");
  const char* box = svg.c_str() + svg.find(" viewBox=\"") + 10;
  char* end = nullptr;
  std::strtod(box, &end);
  const double top = std::strtod(end, &end);
  double lowestDrawn = 0;
  for (std::size_t i = 0; i < scene.x.size(); ++i) {
    lowestDrawn = std::max({lowestDrawn, scene.y[i] + scene.radius[i], scene.labels[i].box.bottom});
  }
  for (const SvgText& t : texts) {
    EXPECT_GT(t.y - t.size, lowestDrawn) << t.text;
    EXPECT_LT(t.y, top + height) << t.text;
  }
  // Without theme names there is no key.
  EXPECT_EQ(drawNetworkPicture(scene, network.words, network.summary).find("id=\"key\""), std::string::npos);
}

// ---- strategic diagrams -------------------------------------------------------

struct DiagramShapes {
  std::vector<SvgCircle> circles;
  std::vector<Extent> labels;  // name and words, one box per theme
  std::vector<std::string> names;
  double medianX = 0, medianY = 0;
};

DiagramShapes diagramShapes(const std::string& svg) {
  DiagramShapes shapes;
  shapes.circles = testing::svgCircles(testing::svgGroup(svg, "<g stroke=\"#ffffff\" stroke-width=\"1.5\""));
  const std::string axes = testing::svgGroup(svg, "<g stroke=\"#555\"");
  shapes.medianX = testing::svgNumber(axes.substr(axes.find("<line")), "x1");
  shapes.medianY = testing::svgNumber(axes.substr(axes.rfind("<line")), "y1");
  const std::vector<SvgText> texts =
      testing::svgTexts(testing::svgGroup(svg, "<g fill=\"#1b1b1b\" stroke=\"#ffffff\""));
  // Each label is the theme's name in bold (13 px), over a line of more words
  // (11 px) where there is room for it.
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const SvgText& name = texts[t];
    Extent box{name.x, name.y - 0.95 * name.size, name.x + textWidth(name.text, name.size * 1.05),
               name.y + 0.3 * name.size};
    if (t + 1 < texts.size() && texts[t + 1].size < name.size) {
      const SvgText& more = texts[++t];
      box.right = std::max(box.right, more.x + textWidth(more.text, more.size));
      box.bottom = more.y + 0.3 * more.size;
    }
    shapes.labels.push_back(box);
    shapes.names.push_back(name.text);
  }
  return shapes;
}

// What overlaps or crosses an axis in the diagram, named; none when it reads cleanly.
std::vector<std::string> diagramFaults(const std::string& svg) {
  const DiagramShapes d = diagramShapes(svg);
  std::vector<std::string> faults;
  EXPECT_EQ(d.circles.size(), d.labels.size());
  for (std::size_t a = 0; a < d.labels.size(); ++a) {
    const Extent& box = d.labels[a];
    if (box.left < d.medianX && d.medianX < box.right) faults.push_back(d.names[a] + " crosses the centrality axis");
    if (box.top < d.medianY && d.medianY < box.bottom) faults.push_back(d.names[a] + " crosses the density axis");
    for (std::size_t b = a + 1; b < d.labels.size(); ++b) {
      if (testing::overlap(box, d.labels[b])) faults.push_back(d.names[a] + " overlaps label " + d.names[b]);
    }
    for (std::size_t c = 0; c < d.circles.size(); ++c) {
      if (testing::distanceFromCircle(box, d.circles[c]) <= 0) {
        faults.push_back(d.names[a] + " overlaps circle " + d.circles[c].title);
      }
    }
  }
  for (std::size_t a = 0; a < d.circles.size(); ++a) {
    for (std::size_t b = a + 1; b < d.circles.size(); ++b) {
      const SvgCircle &p = d.circles[a], &q = d.circles[b];
      // A tenth of a pixel for the written coordinates' rounding.
      if (std::hypot(p.x - q.x, p.y - q.y) < p.r + q.r - 0.2) faults.push_back("circles " + p.title + " and " + q.title + " overlap");
    }
    // Moving circles apart never moves a theme out of its quadrant.
    const SvgCircle& c = d.circles[a];
    const bool central = c.title.find("Motor themes)") != std::string::npos ||
                         c.title.find("Basic themes)") != std::string::npos;
    const bool dense = c.title.find("Motor themes)") != std::string::npos ||
                       c.title.find("Niche themes)") != std::string::npos;
    if (central != (c.x > d.medianX) || dense != (c.y < d.medianY)) {
      if (c.x != d.medianX && c.y != d.medianY) faults.push_back(c.title + " drawn in another quadrant");
    }
  }
  return faults;
}

TEST_F(SampleRunPictures, DiagramCirclesAndLabelsNeitherOverlapNorCrossTheAxes) {
  for (const char* name : {"themes.svg", "themes_oe.svg"}) {
    EXPECT_EQ(diagramFaults(picture(name)), std::vector<std::string>{}) << name;
  }
}

TEST(StrategicDiagramLayout, CrowdedDiagramsStayClear) {
  const auto network = testing::syntheticNetwork(testing::madeUpWords(1023, 7), 400, 11);
  for (const double resolution : {1.0, 2.5}) {
    SCOPED_TRACE(resolution);
    std::vector<NetworkWord> words = network.words;
    const Themes themes = findThemes(words, network.cosines, resolution);
    ASSERT_GT(themes.themes.size(), 5u);
    const auto faults = diagramFaults(drawStrategicDiagram(themes, words, "word counts"));
    EXPECT_EQ(faults.size(), 0u) << themes.themes.size() << " themes; " << (faults.empty() ? "" : faults.front());
  }
}

// The ratio use's circles show sums of ratios, and its diagram says so.
TEST_F(SampleRunPictures, EachDiagramSaysWhatItsCircleAreasShow) {
  EXPECT_NE(picture("themes.svg").find("Circle area: the theme&apos;s frequency."), std::string::npos);
  const std::string ratios = picture("themes_oe.svg");
  EXPECT_NE(ratios.find("Circle area: the sum of its words&apos; observed/expected ratios (not its frequency)."),
            std::string::npos);
  EXPECT_EQ(ratios.find("frequency 1"), std::string::npos);  // no tooltip calls a sum of ratios a frequency
  EXPECT_NE(ratios.find(" words, sum of ratios "), std::string::npos);
}

}  // namespace
}  // namespace coword
