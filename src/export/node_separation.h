// Moves the picture's nodes apart where their circles overlap. The layout
// treats every word as a point, so the frequent words, which are linked to
// most others, end up heaped on each other in the middle: the largest circles
// then hide each other and leave their labels no room.
#pragma once

#include <vector>

#include "export/label_placement.h"

namespace coword {

struct PlacedNodes {
  std::vector<double> x, y, radius;
};

// Pushes each overlapping pair apart along the line between them, half each,
// until every two circles are at least `gap` apart or a fixed number of
// passes is done; centres stay inside `area`. The same input gives the same
// positions.
void separateNodes(PlacedNodes& nodes, double gap, const LabelBox& area);
// The same, with each node's centre kept inside an area of its own
// (`areas[i]` for node i), such as its quadrant of the strategic diagram.
void separateNodes(PlacedNodes& nodes, double gap, const std::vector<LabelBox>& areas);

}  // namespace coword
