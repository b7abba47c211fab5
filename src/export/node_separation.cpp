/*
 * Pushes overlapping circles apart in repeated passes. Each pass rebuilds a grid whose cells are
 * at least one largest diameter plus the gap wide, so any two circles close enough to overlap lie
 * in the same or adjacent cells. Each node is compared with later nodes in the nine cells around
 * it, and separatePair moves both halfway. After each pass every centre is clamped into that
 * node's own area, and the passes stop early once no pair was pushed. Everything runs in list
 * order with fixed constants, so the same input gives the same positions.
 */
#include "export/node_separation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace coword {
namespace {

constexpr int kPasses = 200;
// Each push goes this much beyond touching, so that a heap settles in a few
// passes instead of creeping towards the gap.
constexpr double kOvershoot = 0.5;
// The golden angle in radians spreads the fallback directions of coincident pairs, so that
// different pairs do not all part along one line.
constexpr double kGoldenAngle = 2.39996323;

// Nodes by grid cell, so that a pass looks at neighbouring cells only.
class NodeGrid {
 public:
  NodeGrid(const PlacedNodes& nodes, double cell, const LabelBox& area)
      : cell_(cell), left_(area.left), top_(area.top) {
    // The grid is at least 1 by 1, even for a zero-size area. For example, an area 900 wide with
    // cells of 83 gives ceil(10.84) = 11 columns.
    columns_ = std::max(1, static_cast<int>(std::ceil((area.right - area.left) / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((area.bottom - area.top) / cell)));
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
    for (std::size_t i = 0; i < nodes.x.size(); ++i) {
      // Nodes outside the area are clamped into the edge cells, so they still meet their
      // neighbours there.
      cells_[index(column(nodes.x[i]), row(nodes.y[i]))].push_back(static_cast<std::uint32_t>(i));
    }
  }

  int column(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - left_) / cell_)), 0, columns_ - 1);
  }
  int row(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - top_) / cell_)), 0, rows_ - 1);
  }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const std::vector<std::uint32_t>& at(int column, int row) const {
    return cells_[index(column, row)];
  }

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  double cell_, left_, top_;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::uint32_t>> cells_;
};

// Separates i and j if they overlap; true when they did.
bool separatePair(PlacedNodes& n, std::size_t i, std::size_t j, double gap) {
  const double need = n.radius[i] + n.radius[j] + gap;
  double dx = n.x[j] - n.x[i];
  double dy = n.y[j] - n.y[i];
  const double d = std::hypot(dx, dy);
  if (d >= need) return false;
  // Coincident centres give no direction to push along, and dividing by a near-zero d would give
  // huge or NaN steps.
  if (d < 1e-9) {
    // Same place: part them in a direction fixed by their positions in the list.
    const double angle = kGoldenAngle * static_cast<double>(i + j);
    dx = std::cos(angle);
    dy = std::sin(angle);
  } else {
    dx /= d;
    dy /= d;
  }
  // Example: radii 10 and 10, gap 3 and d 15 give need 23 and half = (23 + 0.5 - 15) / 2 = 4.25.
  // Each circle moves 4.25, so they end 23.5 apart.
  const double half = (need + kOvershoot - d) / 2;
  n.x[i] -= dx * half;
  n.y[i] -= dy * half;
  n.x[j] += dx * half;
  n.y[j] += dy * half;
  return true;
}

// The smallest box that holds every one of `areas`.
LabelBox unionOf(const std::vector<LabelBox>& areas) {
  // With no nodes, a unit box is returned so that the grid still gets a valid area.
  if (areas.empty()) return {0, 0, 1, 1};
  LabelBox all = areas.front();
  for (const LabelBox& a : areas) {
    all = {std::min(all.left, a.left), std::min(all.top, a.top), std::max(all.right, a.right),
           std::max(all.bottom, a.bottom)};
  }
  return all;
}

}  // namespace

void separateNodes(PlacedNodes& nodes, double gap, const LabelBox& area) {
  // Repeats the single area once per node so that both overloads share one loop.
  separateNodes(nodes, gap, std::vector<LabelBox>(nodes.x.size(), area));
}

void separateNodes(PlacedNodes& nodes, double gap, const std::vector<LabelBox>& areas) {
  assert(nodes.x.size() == nodes.y.size() && nodes.x.size() == nodes.radius.size());
  assert(areas.size() == nodes.x.size());
  const LabelBox area = unionOf(areas);
  const std::size_t n = nodes.x.size();
  double largest = 0;
  for (const double r : nodes.radius) largest = std::max(largest, r);
  // The cell is at least 1 so that zero radii and a zero gap never make the grid divide by zero.
  const double cell = std::max(2 * largest + gap, 1.0);
  for (int pass = 0; pass < kPasses; ++pass) {
    const NodeGrid grid(nodes, cell, area);
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
      const int column = grid.column(nodes.x[i]);
      const int row = grid.row(nodes.y[i]);
      for (int r = std::max(0, row - 1); r <= std::min(grid.rows() - 1, row + 1); ++r) {
        for (int c = std::max(0, column - 1); c <= std::min(grid.columns() - 1, column + 1); ++c) {
          for (const std::uint32_t j : grid.at(c, r)) {
            // The check j > i handles each pair once per pass, even though a pair can be seen from
            // both of its cells.
            if (j > i && separatePair(nodes, i, j, gap)) moved = true;
          }
        }
      }
    }
    // Clamping comes after all pairs are handled, so a push may carry a centre out of its area
    // before it is pulled back here.
    for (std::size_t i = 0; i < n; ++i) {
      nodes.x[i] = std::clamp(nodes.x[i], areas[i].left, areas[i].right);
      nodes.y[i] = std::clamp(nodes.y[i], areas[i].top, areas[i].bottom);
    }
    // Stops once a whole pass pushed no pair; otherwise the loop runs at most kPasses (200)
    // passes.
    if (!moved) break;
  }
}

}  // namespace coword
