#include "export/strategic_diagram.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "export/export_file.h"
#include "export/label_placement.h"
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

// Maps a measure onto the plot's pixels, leaving room for the largest circle
// at both ends; the median is always inside.
class Scale {
 public:
  Scale(const std::vector<double>& values, double median, double from, double to, double room)
      : from_(from + room), to_(to - room) {
    low_ = high_ = median;
    for (const double v : values) low_ = std::min(low_, v), high_ = std::max(high_, v);
    if (high_ - low_ < 1e-12) low_ -= 1, high_ += 1;
  }
  double operator()(double value) const {
    return from_ + (value - low_) / (high_ - low_) * (to_ - from_);
  }

 private:
  double from_, to_, low_ = 0, high_ = 0;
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

std::string tooltip(std::size_t number, const Theme& theme, const std::vector<NetworkWord>& words) {
  return "Theme " + std::to_string(number) + ": " + themeName(theme, words) + " (" +
         std::to_string(theme.words.size()) + " words, frequency " + trimmedText(theme.frequency) +
         ", centrality " + themeMeasureText(theme.centrality) + ", density " +
         themeMeasureText(theme.density) + "; " + quadrantName(theme.quadrant) + ")";
}

struct Circle {
  double x, y, radius;
};

void drawLabels(std::string& svg, const Themes& themes, const std::vector<NetworkWord>& words,
                const std::vector<Circle>& circles) {
  std::vector<LabelRequest> requests;
  for (std::size_t t = 0; t < circles.size(); ++t) {
    const double width = std::max(textWidth(themeName(themes.themes[t], words), kNameSize * 1.05),
                                  textWidth(moreWords(themes.themes[t], words), kWordsSize));
    requests.push_back({circles[t].x, circles[t].y, circles[t].radius, width,
                        (kNameSize + kWordsSize) * kLineHeight});
  }
  std::vector<std::size_t> order(circles.size());
  std::iota(order.begin(), order.end(), 0);
  const std::vector<PlacedLabel> placed = placeLabels(requests, order, kPlot);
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
    drawText(svg, box.left, first + kNameSize * kLineHeight, kWordsSize, " fill=\"#444\"",
             moreWords(themes.themes[t], words));
  }
  svg += "</g>\n";
}

std::vector<Circle> circlesOf(const Themes& themes, const Scale& x, const Scale& y,
                              double largestRadius) {
  double largest = 0;
  for (const Theme& theme : themes.themes) largest = std::max(largest, theme.frequency.toDouble());
  std::vector<Circle> circles;
  for (const Theme& theme : themes.themes) {
    const double share = largest > 0 ? std::sqrt(std::max(0.0, theme.frequency.toDouble()) / largest) : 0;
    circles.push_back({x(theme.centrality), y(theme.density), std::max(4.0, largestRadius * share)});
  }
  return circles;
}

}  // namespace

std::string drawStrategicDiagram(const Themes& themes, const std::vector<NetworkWord>& words,
                                 const std::string& useName) {
  const std::size_t count = themes.themes.size();
  const double largestRadius =
      std::clamp(0.3 * (kPlot.right - kPlot.left) / std::sqrt(static_cast<double>(count) + 1), 8.0,
                 40.0);
  std::vector<double> centralities, densities;
  for (const Theme& theme : themes.themes) {
    centralities.push_back(theme.centrality);
    densities.push_back(theme.density);
  }
  const Scale x(centralities, themes.medianCentrality, kPlot.left, kPlot.right, largestRadius + 4);
  // Density grows upwards.
  const Scale y(densities, themes.medianDensity, kPlot.bottom, kPlot.top, -(largestRadius + 4));
  const std::vector<Circle> circles = circlesOf(themes, x, y, largestRadius);

  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels(kWidth) + "\" height=\"" +
      pixels(kHeight) + "\" viewBox=\"0 0 " + pixels(kWidth) + " " + pixels(kHeight) +
      "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  drawText(svg, 16, 28, kTitleSize, " font-weight=\"bold\" fill=\"#222\"",
           "Strategic diagram of " + std::to_string(count) + " themes of the " + useName);
  drawText(svg, 16, 50, 12, " fill=\"#555\"",
           "Axes cross at the medians. Circle area: the theme's frequency. Label: its most "
           "frequent words.");
  drawFrame(svg, themes, x(themes.medianCentrality), y(themes.medianDensity));
  svg += "<g stroke=\"#ffffff\" stroke-width=\"1.5\" fill-opacity=\"0.85\">\n";
  for (std::size_t t = 0; t < count; ++t) {
    svg += "<circle cx=\"" + pixels(circles[t].x) + "\" cy=\"" + pixels(circles[t].y) +
           "\" r=\"" + pixels(circles[t].radius) + "\" fill=\"" + themeColour(t + 1) +
           "\"><title>";
    appendXmlText(svg, tooltip(t + 1, themes.themes[t], words));
    svg += "</title></circle>\n";
  }
  svg += "</g>\n";
  drawLabels(svg, themes, words, circles);
  svg += "</svg>\n";
  return svg;
}

void writeStrategicDiagram(const std::string& path, const Themes& themes,
                           const std::vector<NetworkWord>& words, const std::string& useName) {
  const std::string svg = drawStrategicDiagram(themes, words, useName);
  ExportFile file(path);
  file.write(svg);
  file.finish();
}

}  // namespace coword
