#include "export/strategic_diagram.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "export/export_file.h"
#include "export/label_placement.h"
#include "export/node_separation.h"
#include "export/svg_text.h"
#include "export/theme_colours.h"
#include "export/themes_file.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr double kWidth = 900, kHeight = 720;
constexpr double kTitleSize = 17;
// The quadrant names stand just outside the plot's corners, where no circle
// or label can hide them.
constexpr LabelBox kPlot{64, 100, kWidth - 24, kHeight - 70};
constexpr double kNameSize = 13, kWordsSize = 11;
constexpr double kLineHeight = 1.15;
// A label's two lines from the name's ascent to the descent of the words
// under it.
constexpr double kLabelHeight = kNameSize * (0.95 + kLineHeight) + kWordsSize * 0.3;
constexpr double kNameHeight = kNameSize * (0.95 + 0.3);

// Maps a measure onto the plot's pixels, leaving room for the largest circle
// at both ends, with the median in the middle: each side of it is scaled on
// its own, so that every quadrant gets the same room however far one theme
// lies out. The diagram is read by quadrant and by order within it; the
// figures are in themes.csv.
class Scale {
 public:
  Scale(const std::vector<double>& values, double median, double from, double to, double room)
      : from_(from + room), to_(to - room), median_(median) {
    low_ = high_ = median;
    for (const double v : values) low_ = std::min(low_, v), high_ = std::max(high_, v);
  }
  double operator()(double value) const {
    const double middle = (from_ + to_) / 2;
    if (value < median_) return middle - (median_ - value) / (median_ - low_) * (middle - from_);
    if (value > median_) return middle + (value - median_) / (high_ - median_) * (to_ - middle);
    return middle;
  }

 private:
  double from_, to_, median_, low_ = 0, high_ = 0;
};

void drawText(std::string& svg, double x, double y, double size, const std::string& attributes,
              std::string_view text) {
  svg += "<text x=\"" + pixels(x) + "\" y=\"" + pixels(y) + "\" font-size=\"" + pixels(size) +
         "\"" + attributes + ">";
  appendXmlText(svg, text);
  svg += "</text>\n";
}

void drawFrame(std::string& svg, const Themes& themes, double medianX, double medianY) {
  svg += "<rect x=\"" + pixels(kPlot.left) + "\" y=\"" + pixels(kPlot.top) + "\" width=\"" +
         pixels(kPlot.right - kPlot.left) + "\" height=\"" + pixels(kPlot.bottom - kPlot.top) +
         "\" fill=\"#fbfbfb\" stroke=\"#c8c8c8\"/>\n";
  svg += "<g stroke=\"#555\" stroke-width=\"1.2\">\n<line x1=\"" + pixels(medianX) + "\" y1=\"" +
         pixels(kPlot.top) + "\" x2=\"" + pixels(medianX) + "\" y2=\"" + pixels(kPlot.bottom) +
         "\"/>\n<line x1=\"" + pixels(kPlot.left) + "\" y1=\"" + pixels(medianY) + "\" x2=\"" +
         pixels(kPlot.right) + "\" y2=\"" + pixels(medianY) + "\"/>\n</g>\n";
  const std::string corner = " fill=\"#8a8a8a\" font-weight=\"bold\"";
  const std::string end = corner + " text-anchor=\"end\"";
  drawText(svg, kPlot.right, kPlot.top - 8, 14, end, quadrantName(Quadrant::Motor));
  drawText(svg, kPlot.left, kPlot.top - 8, 14, corner, quadrantName(Quadrant::Niche));
  drawText(svg, kPlot.right, kPlot.bottom + 20, 14, end, quadrantName(Quadrant::Basic));
  drawText(svg, kPlot.left, kPlot.bottom + 20, 14, corner,
           quadrantName(Quadrant::EmergingOrDeclining));
  drawText(svg, (kPlot.left + kPlot.right) / 2, kPlot.bottom + 50, 13,
           " fill=\"#333\" text-anchor=\"middle\"",
           "Centrality (ties to other themes); median " + themeMeasureText(themes.medianCentrality));
  const double middle = (kPlot.top + kPlot.bottom) / 2;
  drawText(svg, 24, middle, 13,
           " fill=\"#333\" text-anchor=\"middle\" transform=\"rotate(-90 24 " + pixels(middle) +
               ")\"",
           "Density (ties within the theme); median " + themeMeasureText(themes.medianDensity));
}

// Up to two words after the name, for the label's second line.
std::string moreWords(const Theme& theme, const std::vector<NetworkWord>& words) {
  std::string more;
  for (std::size_t i = 1; i < theme.words.size() && i < 3; ++i) {
    if (i > 1) more += ", ";
    more += words[theme.words[i]].spelling;
  }
  return more;
}

// What a theme's size is in the use: its words' frequencies, or in the ratio
// use their sums of observed/expected ratios, summed.
const char* sizeMeaning(NetworkKind kind) {
  return kind == NetworkKind::Ratios ? "sum of ratios" : "frequency";
}

std::string caption(NetworkKind kind) {
  const std::string area = kind == NetworkKind::Ratios
                               ? "the sum of its words' observed/expected ratios (not its frequency)"
                               : "the theme's frequency";
  return "Axes cross at the medians. Circle area: " + area + ". Label: its most frequent words.";
}

std::string tooltip(std::size_t number, const Theme& theme, const std::vector<NetworkWord>& words,
                    NetworkKind kind) {
  return "Theme " + std::to_string(number) + ": " + themeName(theme, words) + " (" +
         std::to_string(theme.words.size()) + " words, " + sizeMeaning(kind) + " " +
         trimmedText(theme.frequency) +
         ", centrality " + themeMeasureText(theme.centrality) + ", density " +
         themeMeasureText(theme.density) + "; " + quadrantName(theme.quadrant) + ")";
}

struct Circle {
  double x, y, radius;
};

// The part of the plot that is the theme's quadrant, shrunk by `inset` all
// round (never below nothing).
LabelBox quadrantArea(const Theme& theme, double medianX, double medianY, double inset) {
  LabelBox area{kPlot.left + inset, kPlot.top + inset, kPlot.right - inset, kPlot.bottom - inset};
  const bool central = theme.quadrant == Quadrant::Motor || theme.quadrant == Quadrant::Basic;
  const bool dense = theme.quadrant == Quadrant::Motor || theme.quadrant == Quadrant::Niche;
  if (central) area.left = std::max(area.left, medianX); else area.right = std::min(area.right, medianX);
  if (dense) area.bottom = std::min(area.bottom, medianY); else area.top = std::max(area.top, medianY);
  area.right = std::max(area.left, area.right);
  area.bottom = std::max(area.top, area.bottom);
  return area;
}

// The two axes through the medians, as lines no label may cross.
std::vector<LabelBox> axes(double medianX, double medianY) {
  constexpr double kHalfWidth = 1;
  return {{medianX - kHalfWidth, kPlot.top, medianX + kHalfWidth, kPlot.bottom},
          {kPlot.left, medianY - kHalfWidth, kPlot.right, medianY + kHalfWidth}};
}

// A label may move this many label heights away from its circle to find a
// place free of circles, labels and axes.
constexpr int kLabelRings = 20;
// How often the labels are placed again, crowded ones first, before the
// diagram settles for the places found.
constexpr int kPlacingPasses = 4;

// Where each theme's label goes; `nameOnly[t]` labels theme t with its name
// alone, and the `crowded` ones are placed first.
std::vector<PlacedLabel> placeThemeLabels(const Themes& themes, const std::vector<NetworkWord>& words,
                                          const std::vector<Circle>& circles,
                                          const std::vector<bool>& nameOnly,
                                          const std::vector<bool>& crowded, double medianX,
                                          double medianY) {
  std::vector<LabelRequest> requests;
  for (std::size_t t = 0; t < circles.size(); ++t) {
    const double nameWidth = textWidth(themeName(themes.themes[t], words), kNameSize * 1.05);
    if (nameOnly[t]) {
      requests.push_back({circles[t].x, circles[t].y, circles[t].radius, nameWidth, kNameHeight});
      continue;
    }
    const double width = std::max(nameWidth, textWidth(moreWords(themes.themes[t], words), kWordsSize));
    requests.push_back({circles[t].x, circles[t].y, circles[t].radius, width, kLabelHeight});
  }
  // The labels that found no clear place before go first: they have least room.
  std::vector<std::size_t> order(circles.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_partition(order.begin(), order.end(), [&](std::size_t t) { return crowded[t]; });
  // Each label belongs in its theme's quadrant.
  std::vector<LabelBox> homes;
  for (const Theme& theme : themes.themes) homes.push_back(quadrantArea(theme, medianX, medianY, 0));
  return placeLabels(requests, order, kPlot, {kLabelRings, axes(medianX, medianY), homes, true});
}

void drawLabels(std::string& svg, const Themes& themes, const std::vector<NetworkWord>& words,
                const std::vector<Circle>& circles, double medianX, double medianY) {
  // Where a crowded quadrant leaves a label no clear place, it loses its line
  // of more words, and every label is placed again.
  std::vector<bool> nameOnly(circles.size(), false);
  std::vector<bool> crowded(circles.size(), false);
  std::vector<PlacedLabel> placed;
  for (int pass = 0; pass < kPlacingPasses; ++pass) {
    placed = placeThemeLabels(themes, words, circles, nameOnly, crowded, medianX, medianY);
    bool allClear = true;
    for (std::size_t t = 0; t < placed.size(); ++t) {
      if (!placed[t].clear) nameOnly[t] = crowded[t] = true, allClear = false;
    }
    if (allClear) break;
  }
  svg += "<g stroke=\"#2f3b48\" stroke-width=\"0.9\">\n";
  for (std::size_t t = 0; t < placed.size(); ++t) {
    if (placed[t].nearNode) continue;
    const LabelBox& box = placed[t].box;
    svg += "<line x1=\"" + pixels(circles[t].x) + "\" y1=\"" + pixels(circles[t].y) +
           "\" x2=\"" + pixels(std::clamp(circles[t].x, box.left, box.right)) + "\" y2=\"" +
           pixels(std::clamp(circles[t].y, box.top, box.bottom)) + "\"/>\n";
  }
  svg += "</g>\n<g fill=\"#1b1b1b\" stroke=\"#ffffff\" stroke-width=\"3\" "
         "stroke-linejoin=\"round\" paint-order=\"stroke\">\n";
  for (std::size_t t = 0; t < placed.size(); ++t) {
    const LabelBox& box = placed[t].box;
    const double first = box.top + kNameSize * 0.95;
    drawText(svg, box.left, first, kNameSize, " font-weight=\"bold\"",
             themeName(themes.themes[t], words));
    if (nameOnly[t]) continue;
    drawText(svg, box.left, first + kNameSize * kLineHeight, kWordsSize, " fill=\"#444\"",
             moreWords(themes.themes[t], words));
  }
  svg += "</g>\n";
}

// The least room between two circles, so that each stays a circle of its own.
constexpr double kCircleGap = 3;

// Each theme's circle at its centrality and density; circles that would
// overlap are moved apart, each within its own quadrant.
std::vector<Circle> circlesOf(const Themes& themes, const Scale& x, const Scale& y,
                              double largestRadius, double medianX, double medianY) {
  double largest = 0;
  for (const Theme& theme : themes.themes) largest = std::max(largest, theme.frequency.toDouble());
  PlacedNodes nodes;
  std::vector<LabelBox> areas;
  for (const Theme& theme : themes.themes) {
    const double share = largest > 0 ? std::sqrt(std::max(0.0, theme.frequency.toDouble()) / largest) : 0;
    nodes.x.push_back(x(theme.centrality));
    nodes.y.push_back(y(theme.density));
    nodes.radius.push_back(std::max(4.0, largestRadius * share));
    // The centre stays on the theme's side of each axis, so that moving a
    // circle never moves its theme into another quadrant, and the whole
    // circle inside the plot.
    areas.push_back(quadrantArea(theme, medianX, medianY, nodes.radius.back()));
  }
  separateNodes(nodes, kCircleGap, areas);
  std::vector<Circle> circles;
  for (std::size_t t = 0; t < nodes.x.size(); ++t) {
    circles.push_back({nodes.x[t], nodes.y[t], nodes.radius[t]});
  }
  return circles;
}

}  // namespace

std::string drawStrategicDiagram(const Themes& themes, const std::vector<NetworkWord>& words,
                                 const std::string& useName, NetworkKind kind) {
  const std::size_t count = themes.themes.size();
  // Many themes get smaller circles, which leave their labels room.
  const double largestRadius =
      std::clamp(0.16 * (kPlot.right - kPlot.left) / std::sqrt(static_cast<double>(count) + 1), 8.0,
                 40.0);
  std::vector<double> centralities, densities;
  for (const Theme& theme : themes.themes) {
    centralities.push_back(theme.centrality);
    densities.push_back(theme.density);
  }
  const Scale x(centralities, themes.medianCentrality, kPlot.left, kPlot.right, largestRadius + 4);
  // Density grows upwards.
  const Scale y(densities, themes.medianDensity, kPlot.bottom, kPlot.top, -(largestRadius + 4));
  const double medianX = x(themes.medianCentrality);
  const double medianY = y(themes.medianDensity);
  const std::vector<Circle> circles = circlesOf(themes, x, y, largestRadius, medianX, medianY);

  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels(kWidth) + "\" height=\"" +
      pixels(kHeight) + "\" viewBox=\"0 0 " + pixels(kWidth) + " " + pixels(kHeight) +
      "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  drawText(svg, 16, 28, kTitleSize, " font-weight=\"bold\" fill=\"#222\"",
           "Strategic diagram of " + std::to_string(count) + " themes of the " + useName);
  drawText(svg, 16, 50, 12, " fill=\"#555\"", caption(kind));
  drawFrame(svg, themes, medianX, medianY);
  svg += "<g stroke=\"#ffffff\" stroke-width=\"1.5\" fill-opacity=\"0.85\">\n";
  for (std::size_t t = 0; t < count; ++t) {
    svg += "<circle cx=\"" + pixels(circles[t].x) + "\" cy=\"" + pixels(circles[t].y) +
           "\" r=\"" + pixels(circles[t].radius) + "\" fill=\"" + themeColour(t + 1) +
           "\"><title>";
    appendXmlText(svg, tooltip(t + 1, themes.themes[t], words, kind));
    svg += "</title></circle>\n";
  }
  svg += "</g>\n";
  drawLabels(svg, themes, words, circles, medianX, medianY);
  svg += "</svg>\n";
  return svg;
}

void writeStrategicDiagram(const std::string& path, const Themes& themes,
                           const std::vector<NetworkWord>& words, const std::string& useName,
                           NetworkKind kind) {
  const std::string svg = drawStrategicDiagram(themes, words, useName, kind);
  ExportFile file(path);
  file.write(svg);
  file.finish();
}

}  // namespace coword
