#include "similarity/modularity_clusters.h"

#include <igraph.h>

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

namespace coword {
namespace {

// The seed of igraph's random number generator before every clustering.
constexpr igraph_uint_t kSeed = 20111;
// Leiden's randomness in the refinement step; igraph's suggested value.
constexpr igraph_real_t kBeta = 0.01;
// Leiden is iterated until an iteration changes nothing, but at most this
// often: where links are equally strong, its random refinement can keep moving
// words between equally good clusters for ever.
constexpr int kMostIterations = 20;

// igraph reports errors through handlers that by default abort the process
// or print; here its calls return their status instead, and the only status
// that valid input can give is running out of memory.
class QuietIgraph {
 public:
  QuietIgraph()
      : errors_(igraph_set_error_handler(igraph_error_handler_ignore)),
        warnings_(igraph_set_warning_handler(igraph_warning_handler_ignore)) {}
  ~QuietIgraph() {
    igraph_set_error_handler(errors_);
    igraph_set_warning_handler(warnings_);
  }
  QuietIgraph(const QuietIgraph&) = delete;
  QuietIgraph& operator=(const QuietIgraph&) = delete;

 private:
  igraph_error_handler_t* errors_;
  igraph_warning_handler_t* warnings_;
};

// Out of memory inside igraph is handled as operator new handles it: by the
// program's new handler where one is installed.
[[noreturn]] void outOfMemory() {
  if (const std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_alloc();
}

void check(igraph_error_t status) {
  if (status == IGRAPH_SUCCESS) return;
  assert(status == IGRAPH_ENOMEM);
  outOfMemory();
}

// igraph objects destroyed however the clustering ends.
struct IgraphInputs {
  igraph_t graph{};
  igraph_vector_t weights{}, strengths{};
  igraph_vector_int_t membership{};
  bool graphMade = false;

  IgraphInputs() {
    check(igraph_vector_init(&weights, 0));
    if (igraph_vector_init(&strengths, 0) != IGRAPH_SUCCESS) {
      igraph_vector_destroy(&weights);
      outOfMemory();
    }
    if (igraph_vector_int_init(&membership, 0) != IGRAPH_SUCCESS) {
      igraph_vector_destroy(&strengths);
      igraph_vector_destroy(&weights);
      outOfMemory();
    }
  }
  ~IgraphInputs() {
    if (graphMade) igraph_destroy(&graph);
    igraph_vector_int_destroy(&membership);
    igraph_vector_destroy(&strengths);
    igraph_vector_destroy(&weights);
  }
  IgraphInputs(const IgraphInputs&) = delete;
  IgraphInputs& operator=(const IgraphInputs&) = delete;
};

// The links' ends as igraph takes them, with their weights put in place.
// Takes the links whole and lets them go when it returns, before igraph makes
// its indexes: at half a million links they are the largest copy.
void takeLinks(IgraphInputs& in, std::vector<WeightedLink> links, igraph_vector_int_t& ends) {
  check(igraph_vector_resize(&in.weights, static_cast<igraph_integer_t>(links.size())));
  check(igraph_vector_int_resize(&ends, static_cast<igraph_integer_t>(2 * links.size())));
  for (std::size_t i = 0; i < links.size(); ++i) {
    VECTOR(in.weights)[i] = links[i].weight;
    VECTOR(ends)[2 * i] = static_cast<igraph_integer_t>(links[i].from);
    VECTOR(ends)[2 * i + 1] = static_cast<igraph_integer_t>(links[i].to);
  }
}

void makeGraph(IgraphInputs& in, std::size_t nodeCount, std::vector<WeightedLink> links) {
  igraph_vector_int_t ends;
  check(igraph_vector_int_init(&ends, 0));
  struct EndsGuard {
    igraph_vector_int_t& ends;
    ~EndsGuard() { igraph_vector_int_destroy(&ends); }
  } guard{ends};
  takeLinks(in, std::move(links), ends);
  check(igraph_create(&in.graph, &ends, static_cast<igraph_integer_t>(nodeCount),
                      IGRAPH_UNDIRECTED));
  in.graphMade = true;
  check(igraph_strength(&in.graph, &in.strengths, igraph_vss_all(), IGRAPH_ALL, IGRAPH_LOOPS,
                        &in.weights));
}

}  // namespace

std::vector<std::size_t> modularityClusters(std::size_t nodeCount,
                                            std::vector<WeightedLink> links,
                                            double resolution) {
  std::vector<std::size_t> clusters(nodeCount);
  double totalWeight = 0;
  for (const WeightedLink& link : links) totalWeight += link.weight;
  if (totalWeight <= 0) {
    for (std::size_t i = 0; i < nodeCount; ++i) clusters[i] = i;
    return clusters;
  }
  const QuietIgraph quiet;
  IgraphInputs in;
  makeGraph(in, nodeCount, std::move(links));
  // With node weights equal to the strengths, Leiden's quality is modularity
  // when the resolution is divided by twice the total weight. The quality
  // itself is not asked for: igraph would make one more pass over all links
  // per iteration to give it.
  igraph_rng_seed(igraph_rng_default(), kSeed);
  igraph_integer_t clusterCount = 0;
  std::vector<igraph_integer_t> previous;
  for (int iteration = 0; iteration < kMostIterations; ++iteration) {
    check(igraph_community_leiden(&in.graph, &in.weights, &in.strengths,
                                  resolution / (2 * totalWeight), kBeta, iteration > 0, 1,
                                  &in.membership, &clusterCount, nullptr));
    const igraph_integer_t* found = VECTOR(in.membership);
    if (std::equal(previous.begin(), previous.end(), found, found + nodeCount)) break;
    previous.assign(found, found + nodeCount);
  }
  for (std::size_t i = 0; i < nodeCount; ++i) {
    clusters[i] = static_cast<std::size_t>(VECTOR(in.membership)[static_cast<igraph_integer_t>(i)]);
  }
  return clusters;
}

double weightedModularity(std::size_t nodeCount, const std::vector<WeightedLink>& links,
                          const std::vector<std::size_t>& clusters, double resolution) {
  assert(clusters.size() == nodeCount);
  double total = 0;
  std::vector<double> inside(nodeCount, 0.0), strength(nodeCount, 0.0);
  for (const WeightedLink& link : links) {
    total += link.weight;
    if (clusters[link.from] == clusters[link.to]) inside[clusters[link.from]] += link.weight;
    strength[clusters[link.from]] += link.weight;
    strength[clusters[link.to]] += link.weight;
  }
  if (total <= 0) return 0;
  double modularity = 0;
  for (std::size_t c = 0; c < nodeCount; ++c) {
    const double share = strength[c] / (2 * total);
    modularity += inside[c] / total - resolution * share * share;
  }
  return modularity;
}

}  // namespace coword
