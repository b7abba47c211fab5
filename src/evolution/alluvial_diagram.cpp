/*
 * Lays out and draws the themes-over-time diagram as SVG text. layOutAlluvial first gets one
 * pixels-per-frequency scale and one column height from frequencyScale, shared by all periods,
 * then stacks each period's boxes from the top of its own column. drawAlluvialDiagram lays out
 * again and paints the title, the period names, the bands between consecutive columns, the boxes
 * with their labels and then the legend. Bands find their boxes by the theme indices linkThemes
 * returns, so a layout column must hold its boxes in the period's theme order.
 */
#include "evolution/alluvial_diagram.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "export/svg_text.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr double kMargin = 40;
constexpr double kTop = 70;        // below the title and the period names
constexpr double kBoxWidth = 150;
constexpr double kColumnGap = 170;  // room for the bands
constexpr double kBoxGap = 8;
constexpr double kFontSize = 11;
constexpr double kLabelPadding = 4;
// 19 pixels: one label line with padding above and below. Every box is at least this tall, so a
// theme of frequency 0 still shows its name.
constexpr double kSmallestBox = kFontSize + 2 * kLabelPadding;
constexpr double kColumnHeight = 480;  // what the frequencies fill, at the least
// The room a column keeps for the frequencies beyond its smallest boxes, however
// many themes it has: without it a period of 18 themes or more would fill its
// column with smallest boxes and draw every frequency alike.
constexpr double kLeastFrequencyRoom = 240;
constexpr double kWidestBand = 14;
constexpr double kLegendHeight = 60;

struct QuadrantColour {
  const char* quadrant;
  const char* colour;
};

// Four colours told apart also by readers with a colour-vision deficiency.
constexpr QuadrantColour kQuadrantColours[] = {
    {"Motor themes", "#0072B2"},
    {"Basic themes", "#E69F00"},
    {"Niche themes", "#009E73"},
    {"Emerging or declining themes", "#CC79A7"},
};

// Sets columnHeight to 480, or higher when a period needs it. Each box takes at least 27 pixels
// with its gap, and 240 more stay kept for frequencies, so 10 themes ask for 510. Negative
// frequencies count as 0. When no period has any frequency the scale is 0, and every box stays at
// its smallest.
double frequencyScale(const std::vector<PeriodThemes>& periods, double& columnHeight) {
  columnHeight = kColumnHeight;
  for (const PeriodThemes& period : periods) {
    const double count = static_cast<double>(period.themes.size());
    columnHeight = std::max(columnHeight, count * (kSmallestBox + kBoxGap) + kLeastFrequencyRoom);
  }
  // The scale of the fullest period, which must hold for every column, or its
  // boxes would overrun it.
  std::optional<double> scale;
  for (const PeriodThemes& period : periods) {
    double frequency = 0;
    for (const PeriodTheme& theme : period.themes) frequency += std::max(0.0, theme.frequency);
    // What is left once every box has its smallest height and gap. With height 480 and 4 themes of
    // total frequency 200, room is 372 and the scale is 1.86, so that period's boxes and gaps fill
    // exactly 480.
    const double room = columnHeight - static_cast<double>(period.themes.size()) * (kSmallestBox + kBoxGap);
    if (frequency > 0) {
      const double fits = room / frequency;
      scale = scale ? std::min(*scale, fits) : fits;
    }
  }
  return scale.value_or(0);
}

// A cubic curve from the middle of one box's right edge to the middle of the next box's left edge.
// Both control points sit on the vertical halfway between them, so each band leaves and enters
// horizontally: "M x1,y1 C mid,y1 mid,y2 x2,y2".
std::string bandPath(const ThemeBox& from, const ThemeBox& to) {
  const double x1 = from.x + from.width;
  const double y1 = from.y + from.height / 2;
  const double x2 = to.x;
  const double y2 = to.y + to.height / 2;
  const double middle = (x1 + x2) / 2;
  std::string path = "M";
  for (const auto& [x, y, separator] : {std::tuple(x1, y1, " C"), std::tuple(middle, y1, " "),
                                        std::tuple(middle, y2, " "), std::tuple(x2, y2, "")}) {
    path += pixels(x);
    path += ',';
    path += pixels(y);
    path += separator;
  }
  return path;
}

// Swatches and quadrant names run in one row from the left margin, each next swatch starting 24
// pixels past the measured width of the previous name. The line explaining heights and widths goes
// 34 pixels below top.
void drawLegend(std::string& svg, double top) {
  double x = kMargin;
  for (const QuadrantColour& entry : kQuadrantColours) {
    svg += "<rect x=\"" + pixels(x) + "\" y=\"" + pixels(top) + "\" width=\"14\" height=\"14\" fill=\"" +
           entry.colour + "\"/>\n";
    svg += "<text x=\"" + pixels(x + 20) + "\" y=\"" + pixels(top + 11) + "\">" + entry.quadrant +
           "</text>\n";
    x += 20 + textWidth(entry.quadrant, kFontSize) + 24;
  }
  svg += "<text x=\"" + pixels(kMargin) + "\" y=\"" + pixels(top + 34) +
         "\">Box height: the theme's frequency. Band width: the inclusion index of the two themes "
         "(shared words over the words of the smaller theme).</text>\n";
}

}  // namespace

// An exact, case-sensitive match, so "motor themes" is drawn grey.
const char* quadrantColour(const std::string& quadrant) {
  for (const QuadrantColour& entry : kQuadrantColours) {
    if (quadrant == entry.quadrant) return entry.colour;
  }
  return "#999999";
}

AlluvialLayout layOutAlluvial(const std::vector<PeriodThemes>& periods) {
  AlluvialLayout layout;
  double columnHeight = 0;
  const double scale = frequencyScale(periods, columnHeight);
  for (std::size_t p = 0; p < periods.size(); ++p) {
    std::vector<ThemeBox>& column = layout.columns.emplace_back();
    double y = kTop;
    for (const PeriodTheme& theme : periods[p].themes) {
      ThemeBox box;
      // Columns start every 320 pixels: with three periods at 40, 360 and 680.
      box.x = kMargin + static_cast<double>(p) * (kBoxWidth + kColumnGap);
      box.y = y;
      box.width = kBoxWidth;
      // A negative frequency adds nothing, as in frequencyScale, so a stacked column never runs
      // past kTop plus the column height.
      box.height = kSmallestBox + std::max(0.0, theme.frequency) * scale;
      box.label = fittedText(theme.name, kBoxWidth - 2 * kLabelPadding, kFontSize);
      box.labelX = box.x + kLabelPadding;
      box.labelY = box.y + kLabelPadding + kFontSize * 0.8;
      box.labelWidth = textWidth(box.label, kFontSize);
      column.push_back(box);
      y += box.height + kBoxGap;
    }
  }
  // At least one column is counted, so no periods still gives a page. Three periods give
  // 40+450+340+40 = 870, and the width never falls below 760.
  const double columns = static_cast<double>(std::max<std::size_t>(periods.size(), 1));
  layout.width = std::max(2 * kMargin + columns * kBoxWidth + (columns - 1) * kColumnGap, 760.0);
  layout.height = kTop + columnHeight + kLegendHeight + kMargin;
  return layout;
}

std::string drawAlluvialDiagram(const std::vector<PeriodThemes>& periods) {
  const AlluvialLayout layout = layOutAlluvial(periods);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels(layout.width) + "\" height=\"" +
         pixels(layout.height) + "\" viewBox=\"0 0 " + pixels(layout.width) + " " +
         pixels(layout.height) + "\" font-family=\"sans-serif\" font-size=\"" + pixels(kFontSize) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + pixels(kMargin) + "\" y=\"24\" font-size=\"16\">Themes over time</text>\n";
  for (std::size_t p = 0; p < periods.size(); ++p) {
    const double x = kMargin + static_cast<double>(p) * (kBoxWidth + kColumnGap);
    svg += "<text x=\"" + pixels(x) + "\" y=\"52\" font-weight=\"bold\">" + periods[p].period.label() +
           "</text>\n";
  }
  svg += "<g fill=\"none\" stroke=\"#7f7f7f\" stroke-opacity=\"0.45\">\n";
  for (std::size_t p = 0; p + 1 < periods.size(); ++p) {
    for (const ThemeLink& link : linkThemes(periods[p].themes, periods[p + 1].themes)) {
      // A band's width follows its inclusion: 0.5 gives 7 pixels, and a very weak link still gets
      // 1.
      svg += "<path d=\"" + bandPath(layout.columns[p][link.from], layout.columns[p + 1][link.to]) +
             "\" stroke-width=\"" + pixels(std::max(1.0, link.inclusion * kWidestBand)) + "\"/>\n";
    }
  }
  svg += "</g>\n";
  for (std::size_t p = 0; p < periods.size(); ++p) {
    for (std::size_t t = 0; t < periods[p].themes.size(); ++t) {
      const ThemeBox& box = layout.columns[p][t];
      const PeriodTheme& theme = periods[p].themes[t];
      svg += "<g><title>" + xmlText(theme.name) + " (" + xmlText(theme.quadrant) + ")</title>";
      svg += "<rect x=\"" + pixels(box.x) + "\" y=\"" + pixels(box.y) + "\" width=\"" + pixels(box.width) +
             "\" height=\"" + pixels(box.height) + "\" fill=\"" + quadrantColour(theme.quadrant) +
             "\" fill-opacity=\"0.35\" stroke=\"" + quadrantColour(theme.quadrant) + "\"/>";
      svg += "<text x=\"" + pixels(box.labelX) + "\" y=\"" + pixels(box.labelY) + "\" fill=\"#000000\">" +
             xmlText(box.label) + "</text></g>\n";
    }
  }
  // The legend starts 20 pixels below the height reserved for the columns.
  drawLegend(svg, layout.height - kLegendHeight - kMargin / 2);
  svg += "</svg>\n";
  return svg;
}

}  // namespace coword
