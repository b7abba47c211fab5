/*
 * Draws the theme key into an SVG string. It writes a bold "Themes:" heading, then one entry per
 * name: a coloured dot with the name beside it. Entries run left to right and wrap into rows that
 * line up under the first entry. It returns the box the key covered, so that the caller can place
 * what comes after it.
 */
#include "export/picture_key.h"

#include <algorithm>

#include "export/svg_text.h"
#include "export/theme_colours.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr double kKeySize = 12;
constexpr double kRowHeight = 20;
constexpr double kDotRadius = 6;
constexpr double kDotToText = 6;
constexpr double kEntryGap = 22;

// An entry's width is the dot diameter (12), the gap to the text (6) and the width of the name.
double entryWidth(const std::string& name) {
  return 2 * kDotRadius + kDotToText + textWidth(name, kKeySize);
}

void drawEntry(std::string& svg, std::size_t theme, const std::string& name, double x, double y) {
  svg += "<circle cx=\"" + pixels(x + kDotRadius) + "\" cy=\"" + pixels(y) + "\" r=\"" +
         pixels(kDotRadius) + "\" fill=\"" + themeColour(theme) + "\"/>\n<text x=\"" +
         pixels(x + 2 * kDotRadius + kDotToText) + "\" y=\"" + pixels(y + 0.35 * kKeySize) + "\">";
  appendXmlText(svg, name);
  svg += "</text>\n";
}

}  // namespace

LabelBox drawThemeKey(std::string& svg, const std::vector<std::string>& keyNames, double left,
                      double top, double right) {
  // The starting extent has zero width and height at (left, top), which is also what an empty key
  // returns.
  LabelBox extent{left, top, left, top};
  if (keyNames.empty()) return extent;
  svg += "<g id=\"key\" font-size=\"" + pixels(kKeySize) + "\" fill=\"#1b1b1b\">\n";
  const std::string heading = "Themes:";
  // The first entry starts after the heading plus half an entry gap, and this x is also the indent
  // of every wrapped row.
  double x = left + textWidth(heading, kKeySize) + kEntryGap / 2;
  double y = top + kRowHeight / 2;
  svg += "<text x=\"" + pixels(left) + "\" y=\"" + pixels(y + 0.35 * kKeySize) +
         "\" font-weight=\"bold\">" + heading + "</text>\n";
  const double indent = x;
  for (std::size_t k = 0; k < keyNames.size(); ++k) {
    const double width = entryWidth(keyNames[k]);
    // The check x > indent never wraps the first entry of a row, so a name too wide for the room
    // stays on its row and runs past right.
    if (x > indent && x + width > right) x = indent, y += kRowHeight;
    // Theme k + 1 has colour k + 1; the last name past the coloured ones is
    // the grey of every later theme.
    drawEntry(svg, k + 1, keyNames[k], x, y);
    extent.right = std::max(extent.right, x + width);
    x += width + kEntryGap;
  }
  svg += "</g>\n";
  // The bottom lies half a row below the last row's centre. For example, two rows starting at top
  // 0 have centres at 10 and 30, so the bottom is 40.
  extent.bottom = y + kRowHeight / 2;
  return extent;
}

}  // namespace coword
