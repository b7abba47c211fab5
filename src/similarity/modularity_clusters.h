// Clusters of a weighted word network that optimise its modularity, found by
// the Leiden algorithm of the igraph library: the algorithm is intricate
// (local moves, refinement, aggregation) and igraph's is the reference
// implementation the field compares against, so it is used rather than
// rewritten.
#pragma once

#include <cstddef>
#include <vector>

namespace coword {

struct WeightedLink {
  std::size_t from, to;  // from < to
  double weight;         // > 0
};

// One cluster number (0, 1, ...) per node. `resolution` scales the null
// model: above 1 gives more, smaller clusters, below 1 fewer, larger ones.
// A node without links is a cluster of its own. The random choices of the
// algorithm start from a fixed seed, so the same links give the same
// clusters. The links are taken over and let go once igraph holds its own
// copy: at half a million links they are megabytes the clustering can use.
std::vector<std::size_t> modularityClusters(std::size_t nodeCount, std::vector<WeightedLink> links,
                                            double resolution);

// The weighted modularity of a partition at the given resolution (for tests
// and for the comparison with other tools).
double weightedModularity(std::size_t nodeCount, const std::vector<WeightedLink>& links,
                          const std::vector<std::size_t>& clusters, double resolution);

}  // namespace coword
