// The circles and texts of a picture as the program wrote them, read back
// from the SVG text with the extents a viewer gives them, for the tests that
// measure how the pictures are laid out.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/svg_text.h"

namespace coword::testing {

struct SvgCircle {
  double x, y, r;
  std::string fill, title;
};

struct SvgText {
  double x, y, size;
  std::string text;  // with XML's escapes undone
};

struct Extent {
  double left, top, right, bottom;
};

inline double svgNumber(const std::string& element, const std::string& attribute) {
  const std::size_t at = element.find(" " + attribute + "=\"");
  return at == std::string::npos ? 0.0 : std::strtod(element.c_str() + at + attribute.size() + 3, nullptr);
}

inline std::string svgAttribute(const std::string& element, const std::string& attribute) {
  const std::size_t at = element.find(" " + attribute + "=\"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + attribute.size() + 3;
  return element.substr(from, element.find('"', from) - from);
}

inline std::string unescapedXml(std::string text) {
  const std::pair<const char*, const char*> escapes[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [escaped, plain] : escapes) {
    for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1)) {
      text.replace(at, std::string(escaped).size(), plain);
    }
  }
  return text;
}

// The part of `svg` inside the first group whose opening tag starts with
// `groupStart` (up to its closing tag; the pictures do not nest groups).
inline std::string svgGroup(const std::string& svg, const std::string& groupStart) {
  const std::size_t at = svg.find(groupStart);
  if (at == std::string::npos) return {};
  return svg.substr(at, svg.find("</g>", at) - at);
}

inline std::vector<SvgCircle> svgCircles(const std::string& group) {
  std::vector<SvgCircle> circles;
  for (std::size_t at = group.find("<circle "); at != std::string::npos; at = group.find("<circle ", at + 1)) {
    const std::string element = group.substr(at, group.find('>', at) - at);
    SvgCircle c{svgNumber(element, "cx"), svgNumber(element, "cy"), svgNumber(element, "r"),
                svgAttribute(element, "fill"), {}};
    const std::size_t title = group.find("<title>", at);
    if (title != std::string::npos && title < group.find("<circle ", at + 1)) {
      c.title = unescapedXml(group.substr(title + 7, group.find("</title>", title) - title - 7));
    }
    circles.push_back(c);
  }
  return circles;
}

inline std::vector<SvgText> svgTexts(const std::string& group) {
  std::vector<SvgText> texts;
  for (std::size_t at = group.find("<text "); at != std::string::npos; at = group.find("<text ", at + 1)) {
    const std::size_t open = group.find('>', at);
    const std::string element = group.substr(at, open - at);
    texts.push_back({svgNumber(element, "x"), svgNumber(element, "y"), svgNumber(element, "font-size"),
                     unescapedXml(group.substr(open + 1, group.find("</text>", open) - open - 1))});
  }
  return texts;
}

// How far a box lies from a circle's rim; 0 where it touches or covers it.
inline double distanceFromCircle(const Extent& box, const SvgCircle& c) {
  const double dx = c.x < box.left ? box.left - c.x : (c.x > box.right ? c.x - box.right : 0.0);
  const double dy = c.y < box.top ? box.top - c.y : (c.y > box.bottom ? c.y - box.bottom : 0.0);
  const double d = std::sqrt(dx * dx + dy * dy) - c.r;
  return d > 0 ? d : 0.0;
}

inline bool overlap(const Extent& a, const Extent& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace coword::testing
