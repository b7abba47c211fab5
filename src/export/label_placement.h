// Where the picture puts each word's label: next to its node where that hides
// no other label and no node, farther out when the near places are taken, and
// where every place is taken, at the one that hides least. A label never goes
// where it would be nearer another node than its own: a reader takes a label
// for the label of the node it is nearest. Where the nodes crowd so that no
// place keeps the whole label nearer its own node, at least the point of the
// label nearest its node (its anchor) is nearer that node than any other.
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
  bool clear = true;  // hides nothing, covers no barrier and stays where it belongs
};

struct LabelRules {
  // How far out a label may move, in rings of one label height each.
  int rings = 4;
  // Lines no label may cover, such as the strategic diagram's axes.
  std::vector<LabelBox> barriers;
  // Where each label belongs, one box per request (the quadrant of a theme);
  // when empty, every label belongs anywhere in the area.
  std::vector<LabelBox> homes;
  // Whether a place that hides nothing, covers no barrier and stays home
  // beats one nearer the label's own node: where overlaps would mislead more
  // than a label farther out on its leader line.
  bool clearFirst = false;
};

// Places the labels one by one in `order` (the most important first, so they
// get the best places); returns one placement per request, in request order.
// Nodes are obstacles as well as labels, and labels stay inside `area` where
// they can.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const std::vector<std::size_t>& order, const LabelBox& area,
                                     const LabelRules& rules = {});

// How far `box` lies from the circle of `node`: 0 where it touches or covers
// it. A label is nearest its own node when this is smallest for that node.
double distanceToCircle(const LabelBox& box, const LabelRequest& node);

}  // namespace coword
