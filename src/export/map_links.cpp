/*
 * Gathers the cosine links the map holds: each row adds its strongest positive links, then every
 * pair after it above the threshold. The list is sorted with strongerFirst, entries that samePair
 * finds next to each other are reduced to one, and the result is reversed so the weakest comes
 * first.
 */
#include "export/map_links.h"

#include <algorithm>
#include <utility>

namespace coword {
namespace {

// Puts the lower index first and reads the cell above the diagonal, so a pair found from either of
// its rows gets the same ends and the same cosine.
PictureEdge link(const StoredMatrix& cosines, std::size_t a, std::size_t b) {
  const std::size_t from = std::min(a, b), to = std::max(a, b);
  return {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), cosines.value(from, to)};
}

// The strongest positive links of `row`, at most kHeldLinksPerWord.
void addStrongestOfRow(const StoredMatrix& cosines, std::size_t row, std::vector<PictureEdge>& links) {
  // Cosines are negated so that an ascending partial_sort puts the strongest first, with ties
  // going to the lower column: 0.5 at column 2 and 0.3 at column 4 become (-0.5, 2) and (-0.3, 4).
  std::vector<std::pair<double, std::size_t>> candidates;
  for (std::size_t column = 0; column < cosines.size(); ++column) {
    // The diagonal counts as 0, so a word never links to itself.
    const double cosine = column == row ? 0.0 : cosines.value(row, column);
    if (cosine > 0) candidates.emplace_back(-cosine, column);
  }
  const std::size_t kept = std::min(candidates.size(), kHeldLinksPerWord);
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept),
                    candidates.end());
  for (std::size_t k = 0; k < kept; ++k) {
    const PictureEdge held = link(cosines, row, candidates[k].second);
    // The held cosine comes from the cell above the diagonal, which need not equal the (row,
    // column) cell that ranked it.
    if (held.cosine > 0) links.push_back(held);
  }
}

}  // namespace

std::vector<PictureEdge> mapLinks(const StoredMatrix& cosines, double meanPositiveCosine) {
  const std::size_t n = cosines.size();
  // A negative mean is raised to 0, so only positive cosines pass the threshold.
  const double threshold = std::max(meanPositiveCosine, 0.0);
  std::vector<PictureEdge> links;
  for (std::size_t row = 0; row < n; ++row) {
    addStrongestOfRow(cosines, row, links);
    for (std::size_t column = row + 1; column < n; ++column) {
      if (cosines.value(row, column) > threshold) links.push_back(link(cosines, row, column));
    }
  }
  std::sort(links.begin(), links.end(), strongerFirst);
  links.erase(std::unique(links.begin(), links.end(), samePair), links.end());
  std::reverse(links.begin(), links.end());
  return links;
}

}  // namespace coword
