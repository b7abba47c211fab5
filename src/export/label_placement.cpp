#include "export/label_placement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace coword {
namespace {

constexpr double kGap = 2.0;
constexpr int kRings = 4;
// Hiding a node matters less than hiding a label, leaving the canvas more.
constexpr double kNodeWeight = 0.5;
constexpr double kOutsideWeight = 4.0;
constexpr double kNothing = 1e-6;  // square pixels

double overlap(const LabelBox& a, const LabelBox& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0.0;
}

double area(const LabelBox& a) { return (a.right - a.left) * (a.bottom - a.top); }

// Boxes already on the canvas, found through a grid of square cells so that a
// test looks at the neighbourhood only.
class Obstacles {
 public:
  Obstacles(const LabelBox& area, double cell) : area_(area), cell_(cell) {
    columns_ = std::max(1, static_cast<int>(std::ceil((area.right - area.left) / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((area.bottom - area.top) / cell)));
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
  }

  void add(const LabelBox& box, double weight) {
    const auto id = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    weights_.push_back(weight);
    seen_.push_back(0);
    forCells(box, [&](std::vector<std::uint32_t>& cell) { cell.push_back(id); });
  }

  // Weighted area of `box` that existing boxes cover.
  double covered(const LabelBox& box) {
    ++stamp_;
    double total = 0;
    forCells(box, [&](std::vector<std::uint32_t>& cell) {
      for (const std::uint32_t id : cell) {
        if (seen_[id] == stamp_) continue;
        seen_[id] = stamp_;
        total += weights_[id] * overlap(box, boxes_[id]);
      }
    });
    return total;
  }

 private:
  int clampedColumn(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - area_.left) / cell_)), 0, columns_ - 1);
  }
  int clampedRow(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - area_.top) / cell_)), 0, rows_ - 1);
  }
  template <typename Visit>
  void forCells(const LabelBox& box, Visit visit) {
    for (int row = clampedRow(box.top); row <= clampedRow(box.bottom); ++row) {
      for (int column = clampedColumn(box.left); column <= clampedColumn(box.right); ++column) {
        visit(cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                     static_cast<std::size_t>(column)]);
      }
    }
  }

  LabelBox area_;
  double cell_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<LabelBox> boxes_;
  std::vector<double> weights_;
  std::vector<std::uint64_t> seen_;
  std::uint64_t stamp_ = 0;
};

// The label's box with its anchor side at distance `reach` from the node's
// centre in one of eight directions: right, left, above, below, then the
// corners.
LabelBox candidate(const LabelRequest& r, int direction, double reach) {
  const double w = r.width;
  const double h = r.height;
  const double corner = reach * 0.7071;
  double left = 0;
  double top = 0;
  switch (direction) {
    case 0: left = r.x + reach; top = r.y - h / 2; break;
    case 1: left = r.x - reach - w; top = r.y - h / 2; break;
    case 2: left = r.x - w / 2; top = r.y - reach - h; break;
    case 3: left = r.x - w / 2; top = r.y + reach; break;
    case 4: left = r.x + corner; top = r.y - corner - h; break;
    case 5: left = r.x + corner; top = r.y + corner; break;
    case 6: left = r.x - corner - w; top = r.y - corner - h; break;
    default: left = r.x - corner - w; top = r.y + corner; break;
  }
  return {left, top, left + w, top + h};
}

double outside(const LabelBox& box, const LabelBox& area) {
  return coword::area(box) - overlap(box, area);
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const std::vector<std::size_t>& order, const LabelBox& area) {
  assert(order.size() == requests.size());
  double cell = 16;
  for (const LabelRequest& r : requests) cell = std::max(cell, 2 * r.height);
  Obstacles obstacles(area, cell);
  for (const LabelRequest& r : requests) {
    obstacles.add({r.x - r.radius, r.y - r.radius, r.x + r.radius, r.y + r.radius}, kNodeWeight);
  }

  std::vector<PlacedLabel> placed(requests.size());
  for (const std::size_t i : order) {
    const LabelRequest& r = requests[i];
    double bestCost = std::numeric_limits<double>::infinity();
    PlacedLabel best{};
    for (int ring = 0; ring < kRings && bestCost > 0; ++ring) {
      const double reach = r.radius + kGap + ring * (r.height + kGap);
      for (int direction = 0; direction < 8 && bestCost > 0; ++direction) {
        const LabelBox box = candidate(r, direction, reach);
        // The node's own circle may touch a corner candidate; it is not hidden by it.
        const double own = kNodeWeight * overlap(box, {r.x - r.radius, r.y - r.radius,
                                                       r.x + r.radius, r.y + r.radius});
        double cost = std::max(0.0, obstacles.covered(box) - own) +
                      kOutsideWeight * outside(box, area);
        if (cost < kNothing) cost = 0;  // what is left of rounding in the sums
        if (cost < bestCost) {
          bestCost = cost;
          best = {box, ring == 0};
        }
      }
    }
    placed[i] = best;
    obstacles.add(best.box, 1.0);
  }
  return placed;
}

}  // namespace coword
