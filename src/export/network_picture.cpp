/*
 * Lays out the cosine network and draws it as SVG. layOutNetwork sizes the canvas from the word
 * count and the title's width, picks the edges, runs a force layout on them and fits the result to
 * the canvas. It then sizes nodes by frequency, pushes overlapping circles apart and places
 * labels, all into a NetworkScene. drawNetworkPicture writes the title, legend, edges, nodes,
 * labels and theme key in that order, so each later item lies over the earlier ones, and sizes the
 * SVG to hold all of them. The scene's vectors are indexed by word, in the order of both `words`
 * and the cosine table.
 */
#include "export/network_picture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <numeric>

#include "export/export_file.h"
#include "export/force_layout.h"
#include "export/label_placement.h"
#include "export/node_separation.h"
#include "export/picture_edges.h"
#include "export/picture_key.h"
#include "export/svg_text.h"
#include "export/theme_colours.h"
#include "export/xml_text.h"

namespace coword {
namespace {

// The height kept at the top for the title and legend; nodes and labels are placed below it.
constexpr double kTitleBand = 84;
constexpr double kTitleSize = 17;
// The least room between two circles.
constexpr double kNodeGap = 14;

// The canvas and everything measured on it, in pixels.
struct Geometry {
  double width = 0, height = 0;
  double margin = 0;
  double largestRadius = 0, smallestRadius = 0;
  double fontSize = 0, fontGrowth = 0;
};

// For 400 words with a short title: width = max(900, 80 × 20) = 1600, and largestRadius = 0.35 ×
// 1600 / √401 ≈ 28, clamped to 24. Fonts then start at 9 and grow by up to 5, and the margin is
// 34.
Geometry geometryFor(std::size_t wordCount, double titleWidth) {
  Geometry g;
  // Taken as at least 1 so that the square roots stay usable for an empty word list.
  const double n = static_cast<double>(std::max<std::size_t>(wordCount, 1));
  g.width = std::max({900.0, 80.0 * std::sqrt(n), titleWidth + 32});
  g.largestRadius = std::clamp(0.35 * g.width / std::sqrt(n + 1), 5.0, 24.0);
  g.smallestRadius = std::min(2.5, g.largestRadius);
  g.fontSize = wordCount > 200 ? 9 : 12;
  g.fontGrowth = wordCount > 200 ? 5 : 6;
  g.margin = g.largestRadius + 10;
  return g;
}

// Link weights for the force layout run from 0.2 for a zero cosine to 1.0 for the strongest: with
// the strongest at 0.8, a cosine of 0.4 gives 0.2 + 0.8 × 0.5 = 0.6.
std::vector<LayoutLink> layoutLinks(const std::vector<PictureEdge>& edges) {
  double strongest = 0;
  for (const PictureEdge& e : edges) strongest = std::max(strongest, e.cosine);
  std::vector<LayoutLink> links;
  for (const PictureEdge& e : edges) {
    links.push_back({e.from, e.to, static_cast<float>(0.2 + 0.8 * e.cosine / strongest)});
  }
  return links;
}

// Fits the layout into the canvas below the title, keeping its proportions;
// the canvas height follows the layout's.
void placeNodes(NetworkScene& scene, const std::vector<LayoutPoint>& points, Geometry& g) {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!points.empty()) {
    minX = maxX = points[0].x;
    minY = maxY = points[0].y;
  }
  for (const LayoutPoint& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const double side = g.width - 2 * g.margin;
  // One scale, set by the larger spread, is used for both axes so the layout keeps its
  // proportions. The 1e-9 keeps the division defined when all points coincide.
  const double spread = std::max({maxX - minX, maxY - minY, 1e-9});
  const double scale = side / spread;
  const double usedWidth = (maxX - minX) * scale;
  // The height is at least 0.6 × the width, and more for a tall layout. Width 900, margin 34,
  // layout 10 wide and 20 tall: scale = 832 / 20 = 41.6, used width 416, height = max(84 + 68 +
  // 832, 540) = 984, offsetX = 242.
  g.height = std::max(kTitleBand + 2 * g.margin + (maxY - minY) * scale, 0.6 * g.width);
  const double offsetX = (g.width - usedWidth) / 2;
  // Centres the layout vertically in the part of the canvas below the title band.
  const double offsetY = kTitleBand + (g.height - kTitleBand - (maxY - minY) * scale) / 2;
  for (std::size_t i = 0; i < points.size(); ++i) {
    scene.x.push_back(offsetX + (points[i].x - minX) * scale);
    scene.y.push_back(offsetY + (points[i].y - minY) * scale);
  }
}

// Where most words are about equally frequent (sums of ratios), every circle
// is near the largest size and a thousand of them fill the canvas; all radii
// then shrink together so that the circles cover at most this share of it.
constexpr double kNodeAreaShare = 0.08;

// For width 900 the budget is 0.08 × 810000 = 64800. If the circles cover 259200, the factor is
// √0.25 = 0.5 and every radius halves, though none falls below smallestRadius.
void limitNodeArea(std::vector<double>& radius, const Geometry& g) {
  double area = 0;
  for (const double r : radius) area += std::numbers::pi * r * r;
  const double budget = kNodeAreaShare * g.width * g.width;
  if (area <= budget) return;
  const double factor = std::sqrt(budget / area);
  for (double& r : radius) r = std::max(g.smallestRadius, r * factor);
}

NetworkScene buildScene(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                        const ResultFigures& figures, Geometry& g) {
  const std::size_t n = words.size();
  NetworkScene scene;
  scene.edges = selectPictureEdges(n, cosines.values(), figures.meanPositiveCosine.toDouble());
  placeNodes(scene, forceLayout(n, layoutLinks(scene.edges.edges)), g);

  double largest = 0;
  for (const NetworkWord& w : words) {
    // A negative frequency counts as 0, so it cannot reduce the largest or make a square root
    // undefined.
    scene.frequency.push_back(std::max(0.0, storedValue(w.frequency)));
    largest = std::max(largest, scene.frequency.back());
  }
  for (std::size_t i = 0; i < n; ++i) {
    // The radius grows with the square root of the share, so node area follows frequency. A word
    // with a quarter of the largest frequency gets half the largest radius (12 of 24) and font 12
    // + 6 × 0.5 = 15. When every frequency is 0, every node gets smallestRadius.
    const double share = largest > 0 ? std::sqrt(scene.frequency[i] / largest) : 0.0;
    scene.radius.push_back(std::max(g.smallestRadius, g.largestRadius * share));
    scene.fontSize.push_back(std::round(g.fontSize + g.fontGrowth * share));
  }
  // Shrinking comes before separation, so the gaps are kept for the final radii.
  limitNodeArea(scene.radius, g);
  // x and y are moved out here and moved back after separateNodes; until then scene.x and scene.y
  // are empty and must not be read.
  PlacedNodes nodes{std::move(scene.x), std::move(scene.y), scene.radius};
  // The bounds keep circles a margin away from the sides and below the title band.
  separateNodes(nodes, kNodeGap,
                {g.margin, kTitleBand + g.margin, g.width - g.margin, g.height - g.margin});
  scene.x = std::move(nodes.x);
  scene.y = std::move(nodes.y);
  std::vector<LabelRequest> requests;
  for (std::size_t i = 0; i < n; ++i) {
    requests.push_back({scene.x[i], scene.y[i], scene.radius[i],
                        textWidth(words[i].spelling, scene.fontSize[i]), scene.fontSize[i] * 1.15});
  }
  // Frequent words choose their label's place first.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps index order among equal frequencies, so labels are placed in the same
  // order on every run.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return scene.frequency[a] > scene.frequency[b];
  });
  // Labels may come within 4 px of the canvas sides, but never into the title band.
  scene.labels = placeLabels(requests, order, {4, kTitleBand, g.width - 4, g.height - 4});
  scene.width = g.width;
  scene.height = g.height;
  return scene;
}

// The same text is measured in layOutNetwork to widen the canvas and drawn by drawNetworkPicture.
std::string titleOf(std::size_t wordCount, const ResultFigures& figures, NetworkKind kind) {
  const char* network =
      kind == NetworkKind::Ratios ? "Observed/expected cosine network of " : "Cosine network of ";
  return network + std::to_string(wordCount) + " words: mean cosine " +
         figureText(figures.meanCosine) + "; Pearson's r = 0 for " +
         figureText(figures.lowerBound) + " < cosine < " + figureText(figures.upperBound);
}

// The legend under the title: what node area, colour and line width mean.
std::vector<std::string> legendLines(NetworkKind kind, const ResultFigures& figures,
                                     const PictureEdgeSelection& edges) {
  const std::string area = kind == NetworkKind::Ratios
                               ? "Node area: the word's sum of observed/expected ratios (not its frequency)."
                               : "Node area: the word's frequency in all documents.";
  std::string lines = "Line width: cosine. Lines: each word's strongest link, and the links above "
                      "the mean positive cosine " + figureText(figures.meanPositiveCosine);
  // The count is added only when the selection shows fewer of the above-mean links than there are.
  if (edges.aboveMeanShown < edges.aboveMean) {
    lines += " (the strongest " + std::to_string(edges.aboveMeanShown) + " of " +
             std::to_string(edges.aboveMean) + ")";
  }
  const char* themes = kind == NetworkKind::Ratios ? "themes_oe.csv" : "themes.csv";
  return {area + " Colour: the word's theme, numbered as in " + themes +
              " (grey: theme 13 and later).",
          lines + "."};
}

constexpr double kLegendSize = 12;
// Room above and below the key of theme colours.
constexpr double kKeyGap = 12;

void drawText(std::string& svg, double y, double fontSize, const char* style,
              std::string_view text) {
  svg += "<text x=\"16\" y=\"" + pixels(y) + "\" font-size=\"" + pixels(fontSize) + "\" " +
         style + ">";
  appendXmlText(svg, text);
  svg += "</text>\n";
}

void drawTitle(std::string& svg, const std::string& title, const std::vector<std::string>& legend) {
  drawText(svg, 28, kTitleSize, "font-weight=\"bold\" fill=\"#222\"", title);
  // Legend lines start at y = 50 and step down by 18, so two lines sit at 50 and 68, inside the 84
  // px band.
  double y = 50;
  for (const std::string& line : legend) {
    drawText(svg, y, kLegendSize, "fill=\"#555\"", line);
    y += 18;
  }
}

void drawEdges(std::string& svg, const NetworkScene& scene) {
  double strongest = 0;
  for (const PictureEdge& e : scene.edges.edges) strongest = std::max(strongest, e.cosine);
  svg += "<g stroke=\"#6b7785\" stroke-linecap=\"round\">\n";
  for (const PictureEdge& e : scene.edges.edges) {
    // s is the cosine relative to the strongest edge drawn. Width grows with s², from 0.6 to 3.2,
    // so weak links thin quickly: s = 0.5 gives width 1.25 and opacity 0.5.
    const double s = e.cosine / strongest;
    svg += "<line x1=\"" + pixels(scene.x[e.from]) + "\" y1=\"" + pixels(scene.y[e.from]) +
           "\" x2=\"" + pixels(scene.x[e.to]) + "\" y2=\"" + pixels(scene.y[e.to]) +
           "\" stroke-width=\"" + pixels(0.6 + 2.6 * s * s) + "\" stroke-opacity=\"" +
           pixels(0.2 + 0.6 * s) + "\"/>\n";
  }
  svg += "</g>\n";
}

void drawNodes(std::string& svg, const NetworkScene& scene, const std::vector<NetworkWord>& words) {
  svg += "<g stroke=\"#ffffff\" stroke-width=\"1\">\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    svg += "<circle cx=\"" + pixels(scene.x[i]) + "\" cy=\"" + pixels(scene.y[i]) + "\" r=\"" +
           pixels(scene.radius[i]) + "\" fill=\"" + themeColour(words[i].theme) + "\"><title>";
    // The circle's tooltip shows the word, its varname and its frequency text.
    appendXmlText(svg, words[i].word + " (" + words[i].varname + "): " + words[i].frequency);
    svg += "</title></circle>\n";
  }
  svg += "</g>\n";
}

// A thin line from a node to a label that had to move away from it.
void drawLeader(std::string& svg, const NetworkScene& scene, std::size_t i) {
  const LabelBox& box = scene.labels[i].box;
  // Clamping the node's centre into the label box gives the box's nearest point, where the leader
  // ends.
  const double tx = std::clamp(scene.x[i], box.left, box.right);
  const double ty = std::clamp(scene.y[i], box.top, box.bottom);
  svg += "<line x1=\"" + pixels(scene.x[i]) + "\" y1=\"" + pixels(scene.y[i]) + "\" x2=\"" +
         pixels(tx) + "\" y2=\"" + pixels(ty) + "\"/>\n";
}

void drawLabels(std::string& svg, const NetworkScene& scene, const std::vector<NetworkWord>& words) {
  // Darker than the links, so that a moved label is not taken for a neighbour's
  // where it crosses them.
  svg += "<g stroke=\"#2f3b48\" stroke-width=\"0.9\">\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    // All leaders are drawn before any label text, so the text lies over them.
    if (!scene.labels[i].nearNode) drawLeader(svg, scene, i);
  }
  // paint-order="stroke" paints the white outline under the fill, which makes a halo that keeps
  // labels readable over lines.
  svg += "</g>\n<g fill=\"#1b1b1b\" stroke=\"#ffffff\" stroke-width=\"3\" "
         "stroke-linejoin=\"round\" paint-order=\"stroke\">\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const LabelBox& box = scene.labels[i].box;
    // The baseline is set 0.3 × font size above the bottom of the box, leaving room for
    // descenders.
    svg += "<text x=\"" + pixels(box.left) + "\" y=\"" +
           pixels(box.bottom - 0.3 * scene.fontSize[i]) + "\" font-size=\"" +
           pixels(scene.fontSize[i]) + "\">";
    appendXmlText(svg, words[i].spelling);
    svg += "</text>\n";
  }
  svg += "</g>\n";
}

// The smallest rectangle that holds the canvas and everything drawn on it,
// with room for the outline of the circles: the picture's own extent.
LabelBox drawnExtent(const NetworkScene& scene) {
  // Starts from the whole canvas, so the extent is never smaller than it. It may reach negative
  // coordinates when a circle or label overhangs the edge.
  LabelBox extent{0, 0, scene.width, scene.height};
  constexpr double kOutline = 2;
  for (std::size_t i = 0; i < scene.x.size(); ++i) {
    extent.left = std::min(extent.left, scene.x[i] - scene.radius[i] - kOutline);
    extent.top = std::min(extent.top, scene.y[i] - scene.radius[i] - kOutline);
    extent.right = std::max(extent.right, scene.x[i] + scene.radius[i] + kOutline);
    extent.bottom = std::max(extent.bottom, scene.y[i] + scene.radius[i] + kOutline);
  }
  for (const PlacedLabel& label : scene.labels) {
    extent.left = std::min(extent.left, label.box.left - kOutline);
    extent.top = std::min(extent.top, label.box.top - kOutline);
    extent.right = std::max(extent.right, label.box.right + kOutline);
    extent.bottom = std::max(extent.bottom, label.box.bottom + kOutline);
  }
  return extent;
}

}  // namespace

std::string networkTitle(std::size_t wordCount, const ResultFigures& figures,
                         NetworkKind kind) {
  return titleOf(wordCount, figures, kind);
}

NetworkScene layOutNetwork(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                           const ResultFigures& figures, NetworkKind kind) {
  // The cosine table must be N x N for the N words.
  assert(cosines.size() == words.size());
  // The title is measured at 1.05 × its font size and passed in, so the canvas is at least as wide
  // as the title plus 32.
  Geometry g = geometryFor(words.size(),
                           textWidth(titleOf(words.size(), figures, kind), kTitleSize * 1.05));
  return buildScene(words, cosines, figures, g);
}

std::string drawNetworkPicture(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                               const ResultFigures& figures, NetworkKind kind) {
  // Uses the overload's default theme names, so this picture has no key.
  return drawNetworkPicture(layOutNetwork(words, cosines, figures, kind), words, figures, kind);
}

std::string drawNetworkPicture(const NetworkScene& scene, const std::vector<NetworkWord>& words,
                               const ResultFigures& figures, NetworkKind kind,
                               const std::vector<std::string>& themeNames) {
  const std::string title = titleOf(words.size(), figures, kind);
  double headWidth = textWidth(title, kTitleSize * 1.05);
  const std::vector<std::string> legend = legendLines(kind, figures, scene.edges);
  for (const std::string& line : legend) headWidth = std::max(headWidth, textWidth(line, kLegendSize));
  LabelBox extent = drawnExtent(scene);
  // Widened to hold the longest of the title and legend lines, plus 32.
  extent.right = std::max(extent.right, headWidth + 32);
  // The key goes under everything else, so that it never hides a node or a label.
  std::string key;
  // The key starts at x = 16, just under everything else drawn, and may run up to 16 px short of
  // the right edge.
  const LabelBox keyExtent = drawThemeKey(key, themeKeyNames(themeNames), 16,
                                          extent.bottom + kKeyGap, extent.right - 16);
  // The extent grows only when drawThemeKey wrote something.
  if (!key.empty()) extent.bottom = keyExtent.bottom + kKeyGap;
  const std::string width = pixels(extent.right - extent.left);
  const std::string height = pixels(extent.bottom - extent.top);
  // The viewBox starts at the extent's top-left corner, so content at negative coordinates is
  // shown. Its size equals width and height, so one unit is one pixel.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
      "\" viewBox=\"" + pixels(extent.left) + " " + pixels(extent.top) + " " + width + " " + height +
      "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
      "<rect x=\"" + pixels(extent.left) + "\" y=\"" + pixels(extent.top) + "\" width=\"100%\" "
      "height=\"100%\" fill=\"#ffffff\"/>\n";
  // This order sets the stacking: lines lie under circles, circles under labels, and the key comes
  // last.
  drawTitle(svg, title, legend);
  drawEdges(svg, scene);
  drawNodes(svg, scene, words);
  drawLabels(svg, scene, words);
  svg += key;
  svg += "</svg>\n";
  return svg;
}

void writeNetworkPicture(const std::string& path, const NetworkScene& scene,
                         const std::vector<NetworkWord>& words, const ResultFigures& figures,
                         NetworkKind kind, const std::vector<std::string>& themeNames) {
  const std::string svg = drawNetworkPicture(scene, words, figures, kind, themeNames);
  ExportFile file(path);
  file.write(svg);
  file.finish();
}

void writeNetworkPicture(const std::string& path, const std::vector<NetworkWord>& words,
                         const StoredMatrix& cosines, const ResultFigures& figures,
                         NetworkKind kind) {
  // Draws the scene without theme names, so the written picture has no key.
  writeNetworkPicture(path, layOutNetwork(words, cosines, figures, kind), words, figures, kind);
}

}  // namespace coword
