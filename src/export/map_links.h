// Which cosine links the interactive map holds. The picture draws only the
// strongest, but the map's reader lowers the smallest cosine drawn to see
// more; the page cannot hold all N x N cells of a large word list, so it holds
// each word's strongest links down to a stated bound, and its slider reaches
// exactly as far down as the links it holds.
#pragma once

#include <cstddef>
#include <vector>

#include "export/picture_edges.h"
#include "similarity/network_words.h"

namespace coword {

// Each word's this many strongest links are held, whatever their cosine.
constexpr std::size_t kHeldLinksPerWord = 10;

// The links held: each word's kHeldLinksPerWord strongest positive links and
// every link above `meanPositiveCosine`, each pair once with the cosine of
// its cell above the diagonal, weakest first (as the picture's edges).
std::vector<PictureEdge> mapLinks(const StoredMatrix& cosines, double meanPositiveCosine);

}  // namespace coword
