// Which cosine links the picture draws. All of them would bury a large word
// list under a grey felt, so the picture keeps the structure: every word's
// strongest link (so no word with a link floats alone), and the links above
// the mean positive cosine, strongest first, up to a cap that grows with the
// number of words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace coword {

struct PictureEdge {
  std::uint32_t from;  // word positions from 0, from < to
  std::uint32_t to;
  double cosine;
};

struct PictureEdgeSelection {
  // Weakest first, so that strong links are drawn on top; equal ones in a
  // fixed order.
  std::vector<PictureEdge> edges;
  std::size_t aboveMean = 0;       // links above the mean positive cosine
  std::size_t aboveMeanShown = 0;  // how many of them the cap let through
};

// The order links are ranked in: higher cosine first, equal ones by their
// words' positions; and whether two links join the same pair.
bool strongerFirst(const PictureEdge& a, const PictureEdge& b);
bool samePair(const PictureEdge& a, const PictureEdge& b);

// Each word's strongest positive link, the first of equal ones, with the
// cosine of its pair's cell above the diagonal: the links the picture draws
// for every word, and the map keeps while its slider rises. `cosines` is the
// N x N table row by row; its diagonal is never read.
std::vector<PictureEdge> strongestLinks(std::size_t size, std::span<const double> cosines);

// At most this many links above the mean per word are drawn (in total, not
// per word): about four lines at each node on average.
constexpr std::size_t kAboveMeanLinksPerWord = 2;

// `cosines` is the N x N table row by row; only cells above the diagonal and,
// for the strongest links, whole rows are read. Links of cosine 0 or less are
// never drawn.
PictureEdgeSelection selectPictureEdges(std::size_t size, std::span<const double> cosines,
                                        double meanPositiveCosine);

}  // namespace coword
