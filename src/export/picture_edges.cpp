/*
 * Chooses which cosine links to draw from a square table stored row by row. strongestLinks takes
 * each word's highest positive link. selectPictureEdges adds the above-mean links that fit under a
 * cap and sorts everything with strongerFirst, which puts duplicate pairs side by side. It then
 * drops the repeats and reverses the list so that the weakest links come first.
 */
#include "export/picture_edges.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace coword {
bool strongerFirst(const PictureEdge& a, const PictureEdge& b) {
  if (a.cosine != b.cosine) return a.cosine > b.cosine;
  // Breaking cosine ties by word positions makes the order total, so every sort gives the same
  // sequence.
  return std::tie(a.from, a.to) < std::tie(b.from, b.to);
}

bool samePair(const PictureEdge& a, const PictureEdge& b) {
  return a.from == b.from && a.to == b.to;
}

namespace {

PictureEdge pair(std::size_t a, std::size_t b, double cosine) {
  return {static_cast<std::uint32_t>(std::min(a, b)), static_cast<std::uint32_t>(std::max(a, b)),
          cosine};
}

}  // namespace

std::vector<PictureEdge> strongestLinks(std::size_t size, std::span<const double> cosines) {
  assert(cosines.size() == size * size);
  std::vector<PictureEdge> links;
  for (std::size_t row = 0; row < size; ++row) {
    const double* cells = cosines.data() + row * size;
    // A best equal to size means no positive link was found, so a row of zeros or negatives adds
    // nothing.
    std::size_t best = size;
    double bestCosine = 0;
    for (std::size_t column = 0; column < size; ++column) {
      const double value = column == row ? 0.0 : cells[column];
      // The strict comparison keeps the first of several equal cosines.
      if (value > bestCosine) {
        best = column;
        bestCosine = value;
      }
    }
    // The pair's cell above the diagonal, as for every other link, so that the
    // same pair found twice is one link.
    if (best < size) {
      const std::size_t from = std::min(row, best);
      const std::size_t to = std::max(row, best);
      const double above = cosines[from * size + to];
      // The cell above the diagonal is used even if it differs from the cell that won, and the
      // link is dropped if that cell is not positive.
      if (above > 0) links.push_back(pair(from, to, above));
    }
  }
  return links;
}


PictureEdgeSelection selectPictureEdges(std::size_t size, std::span<const double> cosines,
                                        double meanPositiveCosine) {
  assert(cosines.size() == size * size);
  PictureEdgeSelection selection;
  std::vector<PictureEdge> aboveMean;
  // A negative mean is raised to 0, so cosines of 0 or less never pass the threshold.
  const double threshold = std::max(meanPositiveCosine, 0.0);
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t column = row + 1; column < size; ++column) {
      const double cosine = cosines[row * size + column];
      if (cosine > threshold) aboveMean.push_back(pair(row, column, cosine));
    }
  }
  selection.aboveMean = aboveMean.size();
  // Example: with 50 words the cap is min(found, 2 × 50 = 100).
  const std::size_t cap = std::min(aboveMean.size(), kAboveMeanLinksPerWord * size);
  std::partial_sort(aboveMean.begin(), aboveMean.begin() + static_cast<std::ptrdiff_t>(cap),
                    aboveMean.end(), strongerFirst);
  aboveMean.resize(cap);
  selection.aboveMeanShown = cap;

  std::vector<PictureEdge>& edges = selection.edges;
  edges = strongestLinks(size, cosines);
  edges.insert(edges.end(), aboveMean.begin(), aboveMean.end());
  std::sort(edges.begin(), edges.end(), strongerFirst);
  // Both copies of a pair carry the cosine from above the diagonal, so after sorting they sit next
  // to each other and unique keeps one.
  edges.erase(std::unique(edges.begin(), edges.end(), samePair), edges.end());
  std::reverse(edges.begin(), edges.end());
  return selection;
}

}  // namespace coword
