/*
 * Gives each word a group by label propagation over the picture edges, then renumbers the groups
 * by size. neighboursOf turns the edges into an undirected adjacency list. wordGroups starts every
 * word in its own group and sweeps the words, moving each to the neighbouring group with the
 * largest summed cosine, for at most kMaxRounds sweeps. rankedBySize then relabels the groups so
 * that 0 is the largest.
 */
#include "export/word_groups.h"

#include <algorithm>
#include <numeric>

namespace coword {
namespace {

// If words are still moving after this many sweeps, the groups are taken as they stand.
constexpr int kMaxRounds = 30;

struct Neighbour {
  std::size_t word;
  double strength;
};

std::vector<std::vector<Neighbour>> neighboursOf(std::size_t wordCount,
                                                 const std::vector<PictureEdge>& edges) {
  std::vector<std::vector<Neighbour>> neighbours(wordCount);
  for (const PictureEdge& edge : edges) {
    // Each edge is listed under both of its ends, so its strength counts in both words' choices;
    // endpoints must be below wordCount.
    neighbours[edge.from].push_back({edge.to, edge.cosine});
    neighbours[edge.to].push_back({edge.from, edge.cosine});
  }
  return neighbours;
}

// Renumbers the groups by size, largest first.
std::vector<std::size_t> rankedBySize(const std::vector<std::size_t>& group) {
  const std::size_t n = group.size();
  // Group labels are word indices, so n slots suffice; firstWord starts at n, above any index, so
  // min keeps each group's earliest word.
  std::vector<std::size_t> size(n, 0), firstWord(n, n);
  for (std::size_t i = 0; i < n; ++i) {
    ++size[group[i]];
    firstWord[group[i]] = std::min(firstWord[group[i]], i);
  }
  std::vector<std::size_t> labels;
  for (std::size_t g = 0; g < n; ++g) {
    if (size[g] > 0) labels.push_back(g);
  }
  // Example: g0 and g3 both of size 2 with earliest words 0 and 3, and g5 of size 1, rank as g0→0,
  // g3→1, g5→2.
  std::sort(labels.begin(), labels.end(), [&](std::size_t a, std::size_t b) {
    return size[a] != size[b] ? size[a] > size[b] : firstWord[a] < firstWord[b];
  });
  std::vector<std::size_t> rank(n, 0);
  for (std::size_t r = 0; r < labels.size(); ++r) rank[labels[r]] = r;
  std::vector<std::size_t> ranked(n);
  for (std::size_t i = 0; i < n; ++i) ranked[i] = rank[group[i]];
  return ranked;
}

}  // namespace

std::vector<std::size_t> wordGroups(std::size_t wordCount, const std::vector<PictureEdge>& edges) {
  const auto neighbours = neighboursOf(wordCount, edges);
  std::vector<std::size_t> group(wordCount);
  std::iota(group.begin(), group.end(), 0);
  // Indexed by group label and reset after each word, so it is all zero between words without
  // being reallocated.
  std::vector<double> pull(wordCount, 0.0);
  for (int round = 0; round < kMaxRounds; ++round) {
    bool changed = false;
    for (std::size_t i = 0; i < wordCount; ++i) {
      // A word with no links keeps its own index and ends as a one-word group.
      if (neighbours[i].empty()) continue;
      // Groups change in place, so a word sees the choices its neighbours already made earlier in
      // this sweep.
      for (const Neighbour& n : neighbours[i]) pull[group[n.word]] += n.strength;
      // Starting from the word's own group means it moves only when another group pulls strictly
      // more, or equally with a lower label.
      std::size_t best = group[i];
      for (const Neighbour& n : neighbours[i]) {
        const std::size_t g = group[n.word];
        if (pull[g] > pull[best] || (pull[g] == pull[best] && g < best)) best = g;
      }
      for (const Neighbour& n : neighbours[i]) pull[group[n.word]] = 0.0;
      pull[group[i]] = 0.0;
      if (best != group[i]) {
        group[i] = best;
        changed = true;
      }
    }
    if (!changed) break;
  }
  return rankedBySize(group);
}

}  // namespace coword
