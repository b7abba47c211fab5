// Where the picture puts each word's label: next to its node where that hides
// no other label and no node, farther out when the near places are taken, and
// where every place is taken, at the one that hides least.
#pragma once

#include <cstddef>
#include <vector>

namespace coword {

struct LabelBox {
  double left, top, right, bottom;
};

struct LabelRequest {
  double x, y, radius;   // the labelled node
  double width, height;  // the label's extent
};

struct PlacedLabel {
  LabelBox box;
  bool nearNode;  // right beside its node; otherwise the picture draws a leader line
};

// Places the labels one by one in `order` (the most important first, so they
// get the best places); returns one placement per request, in request order.
// Nodes are obstacles as well as labels, and labels stay inside `area` where
// they can.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const std::vector<std::size_t>& order, const LabelBox& area);

}  // namespace coword
