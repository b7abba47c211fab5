#include "export/force_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace coword {
namespace {

constexpr int kIterations = 300;
constexpr float kGoldenAngle = 2.39996323f;
// Keeps the push between two words that come very close finite.
constexpr float kSoftening = 1e-3f;
// The pull to the centre: a disc of N words settles at a radius of about
// sqrt(N / kGravity) layout units.
constexpr float kGravity = 2.5f;

struct Adjacency {
  std::vector<std::uint32_t> start;  // node -> first entry in `neighbours`
  std::vector<std::uint32_t> neighbours;
};

// Neighbours of each node, strongest link first, so that the start order
// puts a word next to the words it is most tied to.
Adjacency adjacencyOf(std::size_t nodeCount, const std::vector<LayoutLink>& links) {
  std::vector<std::size_t> order(links.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return links[a].strength > links[b].strength;
  });
  Adjacency adjacency;
  adjacency.start.assign(nodeCount + 1, 0);
  for (const LayoutLink& link : links) {
    ++adjacency.start[link.from + 1];
    ++adjacency.start[link.to + 1];
  }
  std::partial_sum(adjacency.start.begin(), adjacency.start.end(), adjacency.start.begin());
  adjacency.neighbours.resize(adjacency.start.back());
  std::vector<std::uint32_t> fill(adjacency.start.begin(), adjacency.start.end() - 1);
  for (const std::size_t i : order) {
    adjacency.neighbours[fill[links[i].from]++] = links[i].to;
    adjacency.neighbours[fill[links[i].to]++] = links[i].from;
  }
  return adjacency;
}

// Breadth-first order over the links, each search starting at the remaining
// word with the most links (the first of equal ones).
std::vector<std::uint32_t> startOrder(std::size_t nodeCount, const Adjacency& adjacency) {
  std::vector<std::uint32_t> byDegree(nodeCount);
  std::iota(byDegree.begin(), byDegree.end(), 0u);
  std::stable_sort(byDegree.begin(), byDegree.end(), [&](std::uint32_t a, std::uint32_t b) {
    return adjacency.start[a + 1] - adjacency.start[a] > adjacency.start[b + 1] - adjacency.start[b];
  });
  std::vector<char> seen(nodeCount, 0);
  std::vector<std::uint32_t> order;
  order.reserve(nodeCount);
  for (const std::uint32_t root : byDegree) {
    if (seen[root]) continue;
    seen[root] = 1;
    // `order` doubles as the queue of the search.
    order.push_back(root);
    for (std::size_t next = order.size() - 1; next < order.size(); ++next) {
      const std::uint32_t node = order[next];
      for (std::uint32_t k = adjacency.start[node]; k < adjacency.start[node + 1]; ++k) {
        const std::uint32_t neighbour = adjacency.neighbours[k];
        if (!seen[neighbour]) {
          seen[neighbour] = 1;
          order.push_back(neighbour);
        }
      }
    }
  }
  return order;
}

struct Bodies {
  std::vector<float> x, y, forceX, forceY;
};

// The push between words far apart is taken from the groups they belong to
// (Barnes-Hut): the words are sorted into a quadtree, and a cell seen from far
// enough away pushes as one body of its words' count at their centre. Each
// leaf of up to kLeafSize words collects one list of pushers (near words one
// by one, far cells whole) that serves all of its words, so the cost per
// iteration grows like n log n and the inner loop stays the plain one.
constexpr std::size_t kLeafSize = 32;
// A cell acts as one body when its side is below kOpening times its distance
// from the nearest point of the leaf's box.
constexpr float kOpening = 1.0f;
constexpr int kMaxDepth = 24;

struct Cell {
  float centreX = 0, centreY = 0;  // of its words' mass
  float mass = 0;                  // its number of words
  float side = 0;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the box of its words
  std::uint32_t first = 0, last = 0;             // its words in the tree order
  std::int32_t children[4] = {-1, -1, -1, -1};
  bool isLeaf() const { return children[0] < 0 && children[1] < 0 && children[2] < 0 && children[3] < 0; }
};

class QuadTree {
 public:
  // Sorts the words into the tree; `sortedX`/`sortedY` hold them in tree order.
  explicit QuadTree(const Bodies& b) : order_(b.x.size()) {
    std::iota(order_.begin(), order_.end(), 0u);
    scratch_.resize(order_.size());
    if (order_.empty()) return;
    float minX = b.x[0], maxX = b.x[0], minY = b.y[0], maxY = b.y[0];
    for (std::size_t i = 1; i < b.x.size(); ++i) {
      minX = std::min(minX, b.x[i]), maxX = std::max(maxX, b.x[i]);
      minY = std::min(minY, b.y[i]), maxY = std::max(maxY, b.y[i]);
    }
    const float side = std::max({maxX - minX, maxY - minY, 1e-6f});
    cells_.reserve(2 * order_.size() / kLeafSize + 8);
    build(b, 0, static_cast<std::uint32_t>(order_.size()), minX, minY, side, 0);
    sortedX_.resize(order_.size());
    sortedY_.resize(order_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) {
      sortedX_[k] = b.x[order_[k]];
      sortedY_[k] = b.y[order_[k]];
    }
  }

  // Adds the push of all words on every word.
  void addRepulsion(Bodies& b) {
    std::vector<float> px, py, pm;
    for (const Cell& leaf : cells_) {
      if (!leaf.isLeaf()) continue;
      px.clear(), py.clear(), pm.clear();
      collectPushers(leaf, 0, px, py, pm);
      pushLeaf(b, leaf, px, py, pm);
    }
  }

 private:
  std::int32_t build(const Bodies& b, std::uint32_t first, std::uint32_t last, float left,
                     float top, float side, int depth) {
    const auto index = static_cast<std::int32_t>(cells_.size());
    cells_.emplace_back();
    Cell cell;
    cell.first = first, cell.last = last, cell.side = side;
    cell.minX = cell.maxX = b.x[order_[first]];
    cell.minY = cell.maxY = b.y[order_[first]];
    double sumX = 0, sumY = 0;
    for (std::uint32_t k = first; k < last; ++k) {
      const float x = b.x[order_[k]], y = b.y[order_[k]];
      sumX += x, sumY += y;
      cell.minX = std::min(cell.minX, x), cell.maxX = std::max(cell.maxX, x);
      cell.minY = std::min(cell.minY, y), cell.maxY = std::max(cell.maxY, y);
    }
    cell.mass = static_cast<float>(last - first);
    cell.centreX = static_cast<float>(sumX / (last - first));
    cell.centreY = static_cast<float>(sumY / (last - first));
    if (last - first > kLeafSize && depth < kMaxDepth) {
      // A stable split into the four quarters keeps the order fixed by the input.
      const float half = side / 2, midX = left + half, midY = top + half;
      std::uint32_t bounds[5] = {first, 0, 0, 0, 0};
      std::uint32_t counts[4] = {0, 0, 0, 0};
      for (std::uint32_t k = first; k < last; ++k) ++counts[quarterOf(b, order_[k], midX, midY)];
      for (int q = 0; q < 4; ++q) bounds[q + 1] = bounds[q] + counts[q];
      std::uint32_t fill[4] = {bounds[0], bounds[1], bounds[2], bounds[3]};
      for (std::uint32_t k = first; k < last; ++k) {
        scratch_[fill[quarterOf(b, order_[k], midX, midY)]++] = order_[k];
      }
      std::copy(scratch_.begin() + first, scratch_.begin() + last, order_.begin() + first);
      for (int q = 0; q < 4; ++q) {
        if (bounds[q + 1] == bounds[q]) continue;
        cell.children[q] = build(b, bounds[q], bounds[q + 1], q & 1 ? midX : left,
                                 q & 2 ? midY : top, half, depth + 1);
      }
    }
    cells_[static_cast<std::size_t>(index)] = cell;
    return index;
  }

  static int quarterOf(const Bodies& b, std::uint32_t i, float midX, float midY) {
    return (b.x[i] >= midX ? 1 : 0) + (b.y[i] >= midY ? 2 : 0);
  }

  void collectPushers(const Cell& leaf, std::int32_t index, std::vector<float>& px,
                      std::vector<float>& py, std::vector<float>& pm) const {
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    if (&cell != &leaf) {
      const float dx = std::max(std::max(leaf.minX - cell.centreX, cell.centreX - leaf.maxX), 0.0f);
      const float dy = std::max(std::max(leaf.minY - cell.centreY, cell.centreY - leaf.maxY), 0.0f);
      if (cell.side * cell.side < kOpening * kOpening * (dx * dx + dy * dy)) {
        px.push_back(cell.centreX), py.push_back(cell.centreY), pm.push_back(cell.mass);
        return;
      }
    }
    if (cell.isLeaf()) {
      for (std::uint32_t k = cell.first; k < cell.last; ++k) {
        px.push_back(sortedX_[k]), py.push_back(sortedY_[k]), pm.push_back(1.0f);
      }
      return;
    }
    for (const std::int32_t child : cell.children) {
      if (child >= 0) collectPushers(leaf, child, px, py, pm);
    }
  }

  // Every word pushes with k^2 / d, a far cell with its count times that. The
  // loop runs over the leaf's words innermost, so its steps are independent and
  // the compiler can do several at once without reordering any sum.
  void pushLeaf(Bodies& b, const Cell& leaf, const std::vector<float>& px,
                const std::vector<float>& py, const std::vector<float>& pm) const {
    // A leaf at the depth limit may hold more words than kLeafSize: in steps.
    for (std::uint32_t first = leaf.first; first < leaf.last; first += kLeafSize) {
      const std::size_t words = std::min<std::size_t>(kLeafSize, leaf.last - first);
      float fx[kLeafSize] = {}, fy[kLeafSize] = {};
      const float* const __restrict x = sortedX_.data() + first;
      const float* const __restrict y = sortedY_.data() + first;
      for (std::size_t j = 0; j < px.size(); ++j) {
        const float xj = px[j], yj = py[j], mass = pm[j];
        for (std::size_t k = 0; k < words; ++k) {
          const float dx = x[k] - xj;
          const float dy = y[k] - yj;
          const float push = mass / (dx * dx + dy * dy + kSoftening);
          fx[k] += push * dx;
          fy[k] += push * dy;
        }
      }
      for (std::size_t k = 0; k < words; ++k) {
        b.forceX[order_[first + k]] += fx[k];
        b.forceY[order_[first + k]] += fy[k];
      }
    }
  }

  std::vector<std::uint32_t> order_, scratch_;
  std::vector<float> sortedX_, sortedY_;
  std::vector<Cell> cells_;
};

void addRepulsion(Bodies& b) { QuadTree(b).addRepulsion(b); }

// A link pulls its ends together with strength * d^2 / k.
void addAttraction(Bodies& b, const std::vector<LayoutLink>& links) {
  for (const LayoutLink& link : links) {
    const float dx = b.x[link.from] - b.x[link.to];
    const float dy = b.y[link.from] - b.y[link.to];
    const float pull = link.strength * std::sqrt(dx * dx + dy * dy);
    b.forceX[link.from] -= pull * dx;
    b.forceY[link.from] -= pull * dy;
    b.forceX[link.to] += pull * dx;
    b.forceY[link.to] += pull * dy;
  }
}

// Moves every word along its force by at most `temperature`.
void move(Bodies& b, float temperature) {
  const std::size_t n = b.x.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float fx = b.forceX[i] - kGravity * b.x[i];
    const float fy = b.forceY[i] - kGravity * b.y[i];
    const float length = std::sqrt(fx * fx + fy * fy);
    if (length > 0) {
      const float step = std::min(length, temperature) / length;
      b.x[i] += fx * step;
      b.y[i] += fy * step;
    }
  }
}

}  // namespace

std::vector<LayoutPoint> forceLayout(std::size_t nodeCount, const std::vector<LayoutLink>& links) {
  for ([[maybe_unused]] const LayoutLink& link : links) {
    assert(link.from < nodeCount && link.to < nodeCount && link.from != link.to);
  }
  const Adjacency adjacency = adjacencyOf(nodeCount, links);
  const std::vector<std::uint32_t> order = startOrder(nodeCount, adjacency);

  Bodies bodies;
  bodies.x.resize(nodeCount);
  bodies.y.resize(nodeCount);
  for (std::size_t place = 0; place < nodeCount; ++place) {
    const float radius = 0.6f * std::sqrt(static_cast<float>(place) + 0.5f);
    const float angle = kGoldenAngle * static_cast<float>(place);
    bodies.x[order[place]] = radius * std::cos(angle);
    bodies.y[order[place]] = radius * std::sin(angle);
  }

  const float startTemperature = 0.2f * std::sqrt(static_cast<float>(nodeCount)) + 0.5f;
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    bodies.forceX.assign(nodeCount, 0.0f);
    bodies.forceY.assign(nodeCount, 0.0f);
    addRepulsion(bodies);
    addAttraction(bodies, links);
    const float cooled = 1.0f - static_cast<float>(iteration) / kIterations;
    move(bodies, startTemperature * cooled * cooled + 0.01f);
  }

  std::vector<LayoutPoint> points(nodeCount);
  for (std::size_t i = 0; i < nodeCount; ++i) points[i] = {bodies.x[i], bodies.y[i]};
  return points;
}

}  // namespace coword
