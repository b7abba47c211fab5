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

// Every word pushes every other with k^2 / d. The loop runs over the pushed
// word innermost, so each step is independent of the others and the compiler
// can do several at once without reordering any sum.
void addRepulsion(Bodies& b) {
  const std::size_t n = b.x.size();
  float* const __restrict x = b.x.data();
  float* const __restrict y = b.y.data();
  float* const __restrict fx = b.forceX.data();
  float* const __restrict fy = b.forceY.data();
  for (std::size_t j = 0; j < n; ++j) {
    const float xj = x[j];
    const float yj = y[j];
    for (std::size_t i = 0; i < n; ++i) {
      const float dx = x[i] - xj;
      const float dy = y[i] - yj;
      const float push = 1.0f / (dx * dx + dy * dy + kSoftening);
      fx[i] += push * dx;
      fy[i] += push * dy;
    }
  }
}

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
