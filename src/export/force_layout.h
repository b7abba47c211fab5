// A force-directed layout of the word network: linked words pull each other
// together, all words push each other apart, and a pull to the centre keeps
// separate groups on the canvas.
//
// The result depends on the input alone: the start positions come from the
// links (a breadth-first order laid out on a spiral), never from a random
// source, and every sum runs in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coword {

struct LayoutLink {
  std::uint32_t from;
  std::uint32_t to;
  float strength;  // 0 to 1: how hard the link pulls
};

struct LayoutPoint {
  double x;
  double y;
  bool operator==(const LayoutPoint&) const = default;
};

// Positions in layout units, where 1 is the distance at which two linked words
// of full strength would balance their push; the caller scales them to a canvas.
std::vector<LayoutPoint> forceLayout(std::size_t nodeCount, const std::vector<LayoutLink>& links);

}  // namespace coword
