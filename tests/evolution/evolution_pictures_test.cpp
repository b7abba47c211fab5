// The two pictures of themes over time at their largest: 12 periods of 20
// themes with long names beyond ASCII and frequencies from zero to huge. No
// box or label may cover another, a label stays in its box (the alluvial
// diagram) or in the figure (the strategic diagrams), and a real SVG renderer
// draws both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "evolution/alluvial_diagram.h"
#include "evolution/quadrant_panels.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/shell_command.h"

namespace coword {
namespace {

struct Rectangle {
  double left, top, right, bottom;
};

bool overlap(const Rectangle& a, const Rectangle& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

std::string describe(const Rectangle& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + " - " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + "]";
}

// A name of 60 characters or more, two bytes each beyond ASCII (é, ü, ß,
// Greek), different for every theme.
std::string longName(std::size_t period, std::size_t theme) {
  std::string name = "Th\xC3\xA9matique \xC3\xBC" "ber Stra\xC3\x9F" "e \xCE\xB1\xCE\xB2\xCE\xB3 ";
  name += std::to_string(period) + "." + std::to_string(theme) + " ";
  while (name.size() < 120) name += "\xC3\xA9l\xC3\xA9ment ";
  return name;
}

const char* const kQuadrants[] = {"Motor themes", "Basic themes", "Niche themes",
                                  "Emerging or declining themes", "unknown"};

// `themes` themes in each of `periods` periods; every fourth theme has no
// frequency, every fifth a huge one, and many share their centrality and
// density, so that their circles lie on one another.
std::vector<PeriodThemes> manyThemes(std::size_t periods, const std::vector<std::size_t>& themesOf) {
  std::vector<PeriodThemes> made;
  for (std::size_t p = 0; p < periods; ++p) {
    PeriodThemes& period = made.emplace_back();
    period.period = {2000 + static_cast<int>(p), 2000 + static_cast<int>(p)};
    const std::size_t count = themesOf[p % themesOf.size()];
    for (std::size_t t = 0; t < count; ++t) {
      PeriodTheme theme;
      theme.number = static_cast<int>(t + 1);
      theme.name = longName(p, t);
      theme.quadrant = kQuadrants[t % std::size(kQuadrants)];
      theme.frequency = t % 4 == 0 ? 0 : t % 5 == 0 ? 1e12 : static_cast<double>(t * 3);
      theme.centrality = static_cast<double>(t % 3);
      theme.density = static_cast<double>((t * 7) % 4) / 2;
      std::string own = "w";
      own += std::to_string(t);
      theme.words = {"alpha", own};
      theme.occurrences = {1, 1};
      period.themes.push_back(theme);
    }
  }
  return made;
}

struct Size {
  const char* what;
  std::vector<PeriodThemes> periods;
};

std::vector<Size> sizes() {
  return {
      {"12 periods of 20 themes", manyThemes(12, {20})},
      // A full period beside short ones with huge frequencies: the short
      // ones must not stretch the full period's boxes.
      {"20, 3 and 1 themes in turn", manyThemes(12, {20, 3, 1})},
      {"3, then 20 themes in turn", manyThemes(12, {3, 20})},
      {"2 periods of 1 theme", manyThemes(2, {1})},
  };
}

// The font size the SVG's root gives its texts.
double fontSizeOf(const std::string& svg) {
  const std::string attribute = "font-size=\"";
  const std::size_t at = svg.find(attribute, svg.find("<svg "));
  return std::atof(svg.c_str() + at + attribute.size());
}

// The legend's colour swatches: its rectangles 14 pixels square.
std::vector<Rectangle> legendSwatches(const std::string& svg) {
  std::vector<Rectangle> swatches;
  const std::string swatch = "\" width=\"14\" height=\"14\"";
  for (std::size_t at = svg.find(swatch); at != std::string::npos; at = svg.find(swatch, at + 1)) {
    const std::size_t x = svg.rfind("<rect x=\"", at) + 9;
    const double left = std::atof(svg.c_str() + x);
    const double top = std::atof(svg.c_str() + svg.find("y=\"", x) + 3);
    swatches.push_back({left, top, left + 14, top + 14});
  }
  return swatches;
}

TEST(AlluvialDiagram, BoxesNeverOverlapAndEveryLabelStaysInItsBox) {
  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.what);
    const AlluvialLayout layout = layOutAlluvial(size.periods);
    const std::string svg = drawAlluvialDiagram(size.periods);
    // Sans-serif glyphs reach about 0.93 of the font size above the baseline
    // and 0.24 below it.
    const double font = fontSizeOf(svg);
    ASSERT_GT(font, 0);
    const Rectangle figure{0, 0, layout.width, layout.height};
    const std::vector<Rectangle> swatches = legendSwatches(svg);
    ASSERT_EQ(swatches.size(), 4u);
    std::vector<Rectangle> boxes, labels;
    ASSERT_EQ(layout.columns.size(), size.periods.size());
    for (std::size_t p = 0; p < layout.columns.size(); ++p) {
      ASSERT_EQ(layout.columns[p].size(), size.periods[p].themes.size());
      for (const ThemeBox& box : layout.columns[p]) {
        const Rectangle drawn{box.x, box.y, box.x + box.width, box.y + box.height};
        const Rectangle label{box.labelX, box.labelY - 0.93 * font, box.labelX + box.labelWidth,
                              box.labelY + 0.24 * font};
        EXPECT_FALSE(box.label.empty());
        EXPECT_TRUE(inside(label, drawn)) << box.label << ": " << describe(label) << " in " << describe(drawn);
        EXPECT_TRUE(inside(drawn, figure)) << describe(drawn);
        for (const Rectangle& swatch : swatches) {
          EXPECT_LE(drawn.bottom, swatch.top) << "box " << describe(drawn) << " reaches the legend";
        }
        boxes.push_back(drawn);
        labels.push_back(label);
      }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(boxes[i], boxes[j])) << describe(boxes[i]) << " and " << describe(boxes[j]);
        EXPECT_FALSE(overlap(labels[i], labels[j])) << describe(labels[i]) << " and " << describe(labels[j]);
      }
    }
  }
}

TEST(AlluvialDiagram, BoxHeightsFollowTheFrequenciesWithinAPeriod) {
  // Two periods of three themes: 0, 10 and 30 occurrences; the second with
  // ten times as much. The boxes grow with the frequency by one scale.
  std::vector<PeriodThemes> periods = manyThemes(2, {3});
  const double frequencies[2][3] = {{0, 10, 30}, {0, 100, 300}};
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t t = 0; t < 3; ++t) periods[p].themes[t].frequency = frequencies[p][t];
  }
  const AlluvialLayout layout = layOutAlluvial(periods);
  for (const auto& column : layout.columns) {
    const double smallest = column[0].height;
    EXPECT_LT(smallest, column[1].height);
    EXPECT_NEAR(column[2].height - smallest, 3 * (column[1].height - smallest), 1e-9);
  }
  // One scale for every period: 100 occurrences take ten times the room of 10.
  EXPECT_NEAR(layout.columns[1][1].height - layout.columns[1][0].height,
              10 * (layout.columns[0][1].height - layout.columns[0][0].height), 1e-9);

  // However many themes a period has, their frequencies still tell the boxes
  // apart.
  for (const std::size_t count : {17u, 18u, 40u}) {
    SCOPED_TRACE(count);
    std::vector<PeriodThemes> many = manyThemes(1, {count});
    for (std::size_t t = 0; t < count; ++t) many[0].themes[t].frequency = static_cast<double>(t);
    const std::vector<ThemeBox> column = layOutAlluvial(many).columns[0];
    const double unit = column[1].height - column[0].height;
    EXPECT_GT(column[count - 1].height - column[0].height, 10.0);  // plainly taller
    EXPECT_NEAR(column[count - 1].height - column[0].height, static_cast<double>(count - 1) * unit, 1e-9);
  }
}

TEST(QuadrantPanels, DrawnLabelsNeverOverlapAndStayInTheFigure) {
  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.what);
    const QuadrantPanelsLayout layout = layOutQuadrantPanels(size.periods);
    const Rectangle figure{0, 0, layout.width, layout.height};
    ASSERT_EQ(layout.labels.size(), size.periods.size());
    std::vector<Rectangle> labels;
    for (std::size_t p = 0; p < layout.labels.size(); ++p) {
      // Every theme is named in the list under its panel, whether or not its
      // number found room in the plot.
      EXPECT_GE(layout.labels[p].size(), size.periods[p].themes.size());
      EXPECT_LE(layout.labels[p].size(), 2 * size.periods[p].themes.size());
      for (const PanelLabel& label : layout.labels[p]) {
        const Rectangle drawn{label.x, label.y, label.x + label.width, label.y + label.height};
        EXPECT_GT(label.width, 0);
        EXPECT_TRUE(inside(drawn, figure)) << "period " << p << ": " << describe(drawn) << " beyond "
                                           << describe(figure);
        labels.push_back(drawn);
      }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(overlap(labels[i], labels[j])) << describe(labels[i]) << " and " << describe(labels[j]);
      }
    }
  }
}

TEST(EvolutionPictures, AnSvgRendererDrawsBothAtTheirLargest) {
  if (testing::runShellCommand("command -v rsvg-convert").status != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI installs librsvg2-bin (rsvg-convert)";
    GTEST_SKIP() << "rsvg-convert is not installed";
  }
  testing::ScratchDirectory scratch;
  const std::vector<PeriodThemes> periods = manyThemes(12, {20});
  testing::writeFileBytes("evolution.svg", drawAlluvialDiagram(periods));
  testing::writeFileBytes("evolution_quadrants.svg", drawQuadrantPanels(periods));
  for (const char* picture : {"evolution.svg", "evolution_quadrants.svg"}) {
    const testing::CommandOutcome drawn =
        testing::runShellCommand(std::string("rsvg-convert -o drawn.png ") + picture);
    EXPECT_EQ(drawn.status, 0) << picture << ": " << drawn.output;
    EXPECT_GT(std::filesystem::file_size("drawn.png"), 1000u) << picture;
    std::filesystem::remove("drawn.png");
  }
}

}  // namespace
}  // namespace coword
