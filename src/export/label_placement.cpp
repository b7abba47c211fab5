#include "export/label_placement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace coword {
namespace {

constexpr double kGap = 2.0;
// Hiding a node matters less than hiding a label, leaving the canvas more.
constexpr double kNodeWeight = 0.5;
constexpr double kOutsideWeight = 4.0;
// A label across a barrier (an axis) misleads more than one that hides a node.
constexpr double kBarrierWeight = 4.0;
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

  // Calls `visit` with the id of every box in the cells `box` touches, once.
  template <typename Visit>
  void visitNear(const LabelBox& box, Visit visit) {
    ++stamp_;
    forCells(box, [&](std::vector<std::uint32_t>& cell) {
      for (const std::uint32_t id : cell) {
        if (seen_[id] == stamp_) continue;
        seen_[id] = stamp_;
        visit(id);
      }
    });
  }

  // Weighted area of `box` that existing boxes cover.
  double covered(const LabelBox& box) {
    double total = 0;
    visitNear(box, [&](std::uint32_t id) { total += weights_[id] * overlap(box, boxes_[id]); });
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

// A direction from the node's centre: right, left, above, below, the four
// corners, then the eight between them, so that the nearest places are tried
// first and a crowded node still finds a gap.
struct Direction {
  double x, y;
};

constexpr double kDiagonal = 0.7071;
constexpr Direction kDirections[] = {
    {1, 0}, {-1, 0}, {0, -1}, {0, 1},
    {kDiagonal, -kDiagonal}, {kDiagonal, kDiagonal}, {-kDiagonal, -kDiagonal}, {-kDiagonal, kDiagonal},
    {0.9239, -0.3827}, {0.9239, 0.3827}, {-0.9239, -0.3827}, {-0.9239, 0.3827},
    {0.3827, -0.9239}, {0.3827, 0.9239}, {-0.3827, -0.9239}, {-0.3827, 0.9239}};

// How much of a label lies before the point it is anchored at, along the
// axis its direction mostly crosses: centred first, then shifted to either
// side, which finds gaps between crowded neighbours.
constexpr double kAlignments[] = {0.5, 0.15, 0.85};

// Where along one axis a box of `size` goes whose side nearest the node lies
// at `at`: after it, before it, or across it by `alignment` when the
// direction is mostly across this axis.
double boxStart(double at, double direction, double size, double alignment) {
  if (direction > 0.5) return at;
  if (direction < -0.5) return at - size;
  return at - size * alignment;
}

// The label's box with its side nearest the node at distance `reach` from the
// node's centre in `direction`.
LabelBox candidate(const LabelRequest& r, const Direction& direction, double reach,
                   double alignment = 0.5) {
  const double left = boxStart(r.x + reach * direction.x, direction.x, r.width, alignment);
  const double top = boxStart(r.y + reach * direction.y, direction.y, r.height, alignment);
  return {left, top, left + r.width, top + r.height};
}

// Whether `direction` lies mostly along one axis, where the alignment moves
// the box; at a corner it changes nothing.
bool alignable(const Direction& direction) {
  return std::abs(direction.x) <= 0.5 || std::abs(direction.y) <= 0.5;
}

double outside(const LabelBox& box, const LabelBox& area) {
  return coword::area(box) - overlap(box, area);
}

LabelBox boxOf(const LabelRequest& r) {
  return {r.x - r.radius, r.y - r.radius, r.x + r.radius, r.y + r.radius};
}

// The room a label must leave between itself and every other node, beyond
// its distance from its own.
constexpr double kNearestMargin = 2.0;

// How plainly a label belongs to its node: its whole box is nearer its own
// node than any other, or at least the point of it nearest its node (where a
// reader's eye goes from the node) is, or neither.
enum class Nearness { Neither, Anchor, WholeLabel };

// The point of `box` nearest the centre of `node`.
LabelBox anchorOf(const LabelBox& box, const LabelRequest& node) {
  const double x = std::clamp(node.x, box.left, box.right);
  const double y = std::clamp(node.y, box.top, box.bottom);
  return {x, y, x, y};
}

Nearness nearness(const LabelBox& box, std::size_t own, const std::vector<LabelRequest>& requests,
                  Obstacles& nodes) {
  const LabelBox anchor = anchorOf(box, requests[own]);
  const double ownBox = distanceToCircle(box, requests[own]) + kNearestMargin;
  const double ownAnchor = distanceToCircle(anchor, requests[own]) + kNearestMargin;
  const double reach = std::max(ownBox, ownAnchor);
  bool wholeLabel = true, anchorNearest = true;
  nodes.visitNear({box.left - reach, box.top - reach, box.right + reach, box.bottom + reach},
                  [&](std::uint32_t id) {
                    if (id == own || id >= requests.size()) return;
                    if (distanceToCircle(box, requests[id]) <= ownBox) wholeLabel = false;
                    if (distanceToCircle(anchor, requests[id]) <= ownAnchor) anchorNearest = false;
                  });
  if (wholeLabel) return Nearness::WholeLabel;
  return anchorNearest ? Nearness::Anchor : Nearness::Neither;
}

struct Choice {
  double cost = std::numeric_limits<double>::infinity();
  Nearness nearest = Nearness::Neither;
  PlacedLabel label{};
  bool clearFirst = false;  // LabelRules::clearFirst

  // A place plainly by its own node beats any other (unless a clear one
  // comes first); then the one that hides least.
  bool worseThan(double otherCost, Nearness otherNearest) const {
    if (clearFirst && (cost == 0) != (otherCost == 0)) return otherCost == 0;
    if (nearest != otherNearest) return otherNearest > nearest;
    return otherCost < cost;
  }
  bool perfect() const { return nearest == Nearness::WholeLabel && cost == 0; }
};

class Placer {
 public:
  Placer(const std::vector<LabelRequest>& requests, const LabelBox& area, const LabelRules& rules)
      : requests_(requests), area_(area), rules_(rules), obstacles_(area, cellFor(requests)) {
    // Nodes first, so that an obstacle's id below the number of requests is
    // that request's node.
    for (const LabelRequest& r : requests) obstacles_.add(boxOf(r), kNodeWeight);
    for (const LabelBox& barrier : rules.barriers) obstacles_.add(barrier, kBarrierWeight);
  }

  PlacedLabel place(std::size_t i) {
    const LabelRequest& r = requests_[i];
    Choice best;
    best.clearFirst = rules_.clearFirst;
    // Nearer rings first: a label shifted along its node's side is better
    // than one moved out on a leader line.
    for (int ring = 0; ring < rules_.rings && !best.perfect(); ++ring) {
      const double reach = r.radius + kGap + ring * (r.height + kGap);
      for (const double alignment : kAlignments) {
        for (const Direction& direction : kDirections) {
          if (alignment != kAlignments[0] && !alignable(direction)) continue;
          consider(i, candidate(r, direction, reach, alignment), ring == 0, best);
          if (best.perfect()) break;
        }
        if (best.perfect()) break;
      }
    }
    // Where every place around the node is nearer another node, the label
    // starts on its own node, which then no other can claim.
    for (const double alignment : kAlignments) {
      for (const Direction& direction : kDirections) {
        if (best.nearest != Nearness::Neither) break;
        consider(i, candidate(r, direction, 0, alignment), true, best);
      }
    }
    best.label.clear = best.cost == 0;
    obstacles_.add(best.label.box, 1.0);
    return best.label;
  }

 private:
  static double cellFor(const std::vector<LabelRequest>& requests) {
    double cell = 16;
    for (const LabelRequest& r : requests) cell = std::max(cell, 2 * r.height);
    return cell;
  }

  void consider(std::size_t i, const LabelBox& box, bool nearNode, Choice& best) {
    const LabelRequest& r = requests_[i];
    // The node's own circle is hidden only where the label truly covers it,
    // or comes so close that the written coordinates' rounding might.
    const double ownBox = kNodeWeight * overlap(box, boxOf(r));
    const double ownCircle =
        distanceToCircle(box, r) >= kGap / 2 ? 0.0 : kNodeWeight * std::max(ownBox, 1.0);
    const LabelBox& home = rules_.homes.empty() ? area_ : rules_.homes[i];
    double cost = std::max(0.0, obstacles_.covered(box) - ownBox) + ownCircle +
                  kOutsideWeight * outside(box, home);
    if (cost < kNothing) cost = 0;  // what is left of rounding in the sums
    // Not better even if it were wholly by its own node.
    if (!best.worseThan(cost, Nearness::WholeLabel)) return;
    const Nearness nearest = nearness(box, i, requests_, obstacles_);
    if (best.worseThan(cost, nearest)) best = {cost, nearest, {box, nearNode}, rules_.clearFirst};
  }

  const std::vector<LabelRequest>& requests_;
  LabelBox area_;
  const LabelRules& rules_;
  Obstacles obstacles_;
};

}  // namespace

double distanceToCircle(const LabelBox& box, const LabelRequest& node) {
  const double dx = node.x - std::clamp(node.x, box.left, box.right);
  const double dy = node.y - std::clamp(node.y, box.top, box.bottom);
  return std::max(0.0, std::hypot(dx, dy) - node.radius);
}

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const std::vector<std::size_t>& order, const LabelBox& area,
                                     const LabelRules& rules) {
  assert(order.size() == requests.size());
  assert(rules.homes.empty() || rules.homes.size() == requests.size());
  Placer placer(requests, area, rules);
  std::vector<PlacedLabel> placed(requests.size());
  for (const std::size_t i : order) placed[i] = placer.place(i);
  return placed;
}

}  // namespace coword
