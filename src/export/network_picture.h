// The cosine network as a picture (SVG): words as nodes whose area shows their
// frequency, the strongest cosine links as lines, every word labelled in the
// user's spelling, a title with the mean cosine and the range of cosines that
// means a Pearson correlation of zero, and a legend of what area, colour and
// line width mean, and a key naming the theme colours. Everything drawn lies inside the picture's own width and
// height. The same input always gives the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/result_figures.h"
#include "export/label_placement.h"
#include "export/picture_edges.h"
#include "similarity/network_words.h"

namespace coword {

// What the network was computed from: the counts, or the observed/expected
// ratios (whose picture says so in its title, its node sizes being sums of
// ratios rather than frequencies).
enum class NetworkKind { Counts, Ratios };

// The network as the picture lays it out, in the picture's pixels: the
// canvas, each word's node and label, and the links drawn. The
// interactive map shows the same scene.
struct NetworkScene {
  double width = 0, height = 0;
  std::vector<double> x, y, radius, fontSize, frequency;
  std::vector<PlacedLabel> labels;
  PictureEdgeSelection edges;
};

// The scene counts y in pixels downwards. Readers whose y axis points upwards
// (VOSviewer, Gephi) are given its negative, so that they show the picture
// and not its mirror image.
inline double upwardY(const NetworkScene& scene, std::size_t word) { return -scene.y[word]; }

// The picture's title: the number of words, the mean cosine and the range of
// cosines that means a Pearson correlation of zero.
std::string networkTitle(std::size_t wordCount, const ResultFigures& figures,
                         NetworkKind kind = NetworkKind::Counts);

// Lays out the picture of `cosines` (the N x N cosine table as stored,
// N = words.size()); `figures` are the result screen's.
NetworkScene layOutNetwork(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                           const ResultFigures& figures,
                           NetworkKind kind = NetworkKind::Counts);

// The picture of `cosines` (the N x N cosine table as stored, N = words.size())
// as SVG text; `figures` are the result screen's, shown as it shows them.
std::string drawNetworkPicture(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                               const ResultFigures& figures,
                               NetworkKind kind = NetworkKind::Counts);
// With `themeNames` (the name of theme 1, 2, ... as themes.csv gives them)
// the picture has a key under the network naming each theme colour.
std::string drawNetworkPicture(const NetworkScene& scene, const std::vector<NetworkWord>& words,
                               const ResultFigures& figures,
                               NetworkKind kind = NetworkKind::Counts,
                               const std::vector<std::string>& themeNames = {});

// Draws the picture and writes it to `path`.
void writeNetworkPicture(const std::string& path, const std::vector<NetworkWord>& words,
                         const StoredMatrix& cosines, const ResultFigures& figures,
                         NetworkKind kind = NetworkKind::Counts);
void writeNetworkPicture(const std::string& path, const NetworkScene& scene,
                         const std::vector<NetworkWord>& words, const ResultFigures& figures,
                         NetworkKind kind = NetworkKind::Counts,
                         const std::vector<std::string>& themeNames = {});

}  // namespace coword
