// Groups of words that the picture's links tie together, found by letting each
// word take on the group most of its link strength leads to, until no word
// changes. The picture colours nodes by group.
#pragma once

#include <cstddef>
#include <vector>

#include "export/picture_edges.h"

namespace coword {

// One group number per word, 0 for the largest group, 1 for the next and so
// on (equal sizes: the group of the earlier word first). The same links give
// the same groups: words are visited in a fixed order and ties go to the
// lower group.
std::vector<std::size_t> wordGroups(std::size_t wordCount, const std::vector<PictureEdge>& edges);

}  // namespace coword
