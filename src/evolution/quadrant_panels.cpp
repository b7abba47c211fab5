/*
 * Lays out and draws several periods' strategic diagrams side by side as SVG. panelsOf builds, per
 * period, circles scaled to that period's own centrality and density ranges, the median cross
 * lines, number labels placed clear of one another and the name list below. layOutQuadrantPanels
 * and drawQuadrantPanels each rebuild the panels from the same input, so the reported label boxes
 * match the drawn text. Index t of a panel's circles, numbers and names is theme t of its period.
 */
#include "evolution/quadrant_panels.h"

#include <algorithm>
#include <cmath>

#include "evolution/alluvial_diagram.h"
#include "export/svg_text.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr double kMargin = 30;
constexpr double kTop = 60;
constexpr double kPanel = 300;       // the plot's side
constexpr double kPanelGap = 40;
constexpr double kFontSize = 11;
constexpr double kLineHeight = 15;
constexpr double kLargestRadius = 22;
constexpr double kSmallestRadius = 3;

// Taken by value, so sorting leaves the caller's order alone; an even count averages the middle
// two: {1, 3, 4, 8} gives 3.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Where a value falls in [lowest, highest], from 0.08 to 0.92 of the side,
// so that circles keep clear of the frame.
double placed(double value, double lowest, double highest) {
  // When every value is equal, or there is one theme, every value lands in the middle.
  if (highest <= lowest) return 0.5;
  // E.g. 5 in [0, 10] gives 0.08 + 0.84·0.5 = 0.5.
  return 0.08 + 0.84 * (value - lowest) / (highest - lowest);
}

struct Circle {
  double x = 0;
  double y = 0;
  double radius = 0;
};

struct Panel {
  double left = 0;
  std::vector<Circle> circles;
  double medianX = 0;
  double medianY = 0;
  std::vector<PanelLabel> numbers;  // per theme; width 0 when not drawn
  std::vector<PanelLabel> names;    // the list under the plot
};

bool overlaps(const PanelLabel& a, const PanelLabel& b) {
  // Strict comparisons: boxes that only touch along an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first spot around the circle where the number overlaps no label drawn
// before it and stays inside the plot; none (width 0) when there is none.
PanelLabel numberSpot(const Circle& circle, const std::string& number, const std::vector<PanelLabel>& taken,
                      double left) {
  const double width = textWidth(number, kFontSize);
  const double height = kFontSize;
  // The centre comes first, then right, left, up, down and the four diagonals, the order in which
  // spots are tried.
  const double offsets[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (double distance : {0.0, 1.0, 2.0}) {
    for (const auto& offset : offsets) {
      // At distance 0 every offset is the centre, so only the first is tried.
      if (distance == 0 && (offset[0] != 0 || offset[1] != 0)) continue;
      // One step clears the circle's radius, half the number's width and 2 px; e.g. radius 10 and
      // width 12 give a reach of 18 at distance 1 and 36 at distance 2.
      const double reach = distance * (circle.radius + width / 2 + 2);
      PanelLabel spot{circle.x + offset[0] * reach - width / 2, circle.y + offset[1] * reach - height / 2,
                      width, height};
      // The number must lie wholly inside the plot square.
      if (spot.x < left || spot.x + width > left + kPanel || spot.y < kTop || spot.y + height > kTop + kPanel)
        continue;
      if (std::none_of(taken.begin(), taken.end(), [&](const PanelLabel& other) { return overlaps(spot, other); }))
        return spot;
    }
  }
  return PanelLabel{};
}

// "3 name" under the plot, cut to the panel's width and the gap beside it.
std::string listLine(const PeriodTheme& theme) {
  // The line may take 300 + 40 − 8 = 332 px.
  return fittedText(std::to_string(theme.number) + " " + theme.name, kPanel + kPanelGap - 8, kFontSize);
}

Panel panelOf(const PeriodThemes& period, double left) {
  Panel panel;
  panel.left = left;
  std::vector<double> centralities, densities;
  double largest = 0;
  for (const PeriodTheme& theme : period.themes) {
    centralities.push_back(theme.centrality);
    densities.push_back(theme.density);
    largest = std::max(largest, theme.frequency);
  }
  // A period without themes gets the range 0 to 0, which placed puts in the middle.
  const auto [lowX, highX] = centralities.empty() ? std::pair(0.0, 0.0)
      : std::pair(*std::min_element(centralities.begin(), centralities.end()),
                  *std::max_element(centralities.begin(), centralities.end()));
  const auto [lowY, highY] = densities.empty() ? std::pair(0.0, 0.0)
      : std::pair(*std::min_element(densities.begin(), densities.end()),
                  *std::max_element(densities.begin(), densities.end()));
  panel.medianX = left + kPanel * placed(median(centralities), lowX, highX);
  // SVG's y grows downward, so the share is flipped to put higher density higher up.
  panel.medianY = kTop + kPanel * (1 - placed(median(densities), lowY, highY));
  std::vector<PanelLabel> taken;
  // The name list starts 24 px below the plot.
  double listTop = kTop + kPanel + 24;
  for (const PeriodTheme& theme : period.themes) {
    // The square root makes the circle's area, not its radius, follow frequency: a quarter of the
    // largest frequency gives share 0.5 and radius 3 + 0.5·19 = 12.5; a negative frequency gets
    // the smallest radius.
    const double share = largest > 0 ? std::sqrt(std::max(0.0, theme.frequency) / largest) : 0;
    const Circle circle{left + kPanel * placed(theme.centrality, lowX, highX),
                        kTop + kPanel * (1 - placed(theme.density, lowY, highY)),
                        kSmallestRadius + share * (kLargestRadius - kSmallestRadius)};
    panel.circles.push_back(circle);
    const PanelLabel number = numberSpot(circle, std::to_string(theme.number), taken, left);
    // Only numbers that found a spot block later numbers; the names lie below the plot and never
    // compete.
    if (number.width > 0) taken.push_back(number);
    panel.numbers.push_back(number);
    // The name's box is measured on the fitted text that is drawn.
    panel.names.push_back({left, listTop, textWidth(listLine(theme), kFontSize), kFontSize});
    listTop += kLineHeight;
  }
  return panel;
}

std::vector<Panel> panelsOf(const std::vector<PeriodThemes>& periods) {
  std::vector<Panel> panels;
  for (std::size_t p = 0; p < periods.size(); ++p) {
    // Panel p starts at 30 + p·340 px.
    panels.push_back(panelOf(periods[p], kMargin + static_cast<double>(p) * (kPanel + kPanelGap)));
  }
  return panels;
}

// The height is set by the longest list so that every panel's names fit.
std::size_t longestList(const std::vector<PeriodThemes>& periods) {
  std::size_t longest = 0;
  for (const PeriodThemes& period : periods) longest = std::max(longest, period.themes.size());
  return longest;
}

std::string textAt(const PanelLabel& label, const std::string& text, const char* extra = "") {
  // The baseline sits 0.85 of the font size below the box's top, so the glyphs fall inside the
  // label's box.
  return "<text x=\"" + pixels(label.x) + "\" y=\"" + pixels(label.y + kFontSize * 0.85) + "\"" + extra + ">" +
         xmlText(text) + "</text>\n";
}

}  // namespace

QuadrantPanelsLayout layOutQuadrantPanels(const std::vector<PeriodThemes>& periods) {
  QuadrantPanelsLayout layout;
  // Per period the labels are the drawn numbers followed by every name; numbers without a spot
  // (width 0) are left out.
  for (const Panel& panel : panelsOf(periods)) {
    std::vector<PanelLabel>& labels = layout.labels.emplace_back();
    for (const PanelLabel& number : panel.numbers) {
      if (number.width > 0) labels.push_back(number);
    }
    labels.insert(labels.end(), panel.names.begin(), panel.names.end());
  }
  // With no periods the picture still has one column's width.
  const double columns = static_cast<double>(std::max<std::size_t>(periods.size(), 1));
  // The list under each panel may take the gap beside it, the last panel's too.
  layout.width = kMargin + columns * (kPanel + kPanelGap);
  // E.g. five themes in the longest list: 60 + 300 + 24 + 5·15 + 30 = 489 px.
  layout.height = kTop + kPanel + 24 + static_cast<double>(longestList(periods)) * kLineHeight + kMargin;
  return layout;
}

std::string drawQuadrantPanels(const std::vector<PeriodThemes>& periods) {
  const QuadrantPanelsLayout layout = layOutQuadrantPanels(periods);
  const std::vector<Panel> panels = panelsOf(periods);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels(layout.width) + "\" height=\"" +
         pixels(layout.height) + "\" viewBox=\"0 0 " + pixels(layout.width) + " " + pixels(layout.height) +
         "\" font-family=\"sans-serif\" font-size=\"" + pixels(kFontSize) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + pixels(kMargin) + "\" y=\"22\" font-size=\"16\">Strategic diagrams by period "
         "(centrality across, density up; circle area: the theme's frequency)</text>\n";
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const Panel& panel = panels[p];
    // The period's label sits at y 50, just above the plot's top at 60.
    svg += "<text x=\"" + pixels(panel.left) + "\" y=\"50\" font-weight=\"bold\">" +
           periods[p].period.label() + "</text>\n";
    svg += "<rect x=\"" + pixels(panel.left) + "\" y=\"" + pixels(kTop) + "\" width=\"" + pixels(kPanel) +
           "\" height=\"" + pixels(kPanel) + "\" fill=\"none\" stroke=\"#555555\"/>\n";
    svg += "<line x1=\"" + pixels(panel.medianX) + "\" y1=\"" + pixels(kTop) + "\" x2=\"" + pixels(panel.medianX) +
           "\" y2=\"" + pixels(kTop + kPanel) + "\" stroke=\"#aaaaaa\"/>\n";
    svg += "<line x1=\"" + pixels(panel.left) + "\" y1=\"" + pixels(panel.medianY) + "\" x2=\"" +
           pixels(panel.left + kPanel) + "\" y2=\"" + pixels(panel.medianY) + "\" stroke=\"#aaaaaa\"/>\n";
    // All of a panel's circles are drawn before its text, so the numbers stay on top.
    for (std::size_t t = 0; t < panel.circles.size(); ++t) {
      const Circle& circle = panel.circles[t];
      const PeriodTheme& theme = periods[p].themes[t];
      svg += "<circle cx=\"" + pixels(circle.x) + "\" cy=\"" + pixels(circle.y) + "\" r=\"" + pixels(circle.radius) +
             "\" fill=\"" + quadrantColour(theme.quadrant) + "\" fill-opacity=\"0.45\"><title>" +
             xmlText(theme.name) + "</title></circle>\n";
    }
    for (std::size_t t = 0; t < panel.numbers.size(); ++t) {
      // A number is written only where it found a spot; its name in the list always is.
      if (panel.numbers[t].width > 0) svg += textAt(panel.numbers[t], std::to_string(periods[p].themes[t].number));
      svg += textAt(panel.names[t], listLine(periods[p].themes[t]));
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace coword
