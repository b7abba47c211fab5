// Themes: the clusters of a use's cosine network, each placed by Callon's
// centrality (how strongly its words are tied to the other themes' words) and
// density (how strongly they are tied to each other), and sorted into the four
// quadrants of the strategic diagram.
//
// The link strength is Callon's equivalence index e_ij = c_ij^2 / (c_i c_j),
// which for the cosine table is the square of the stored cosine. For a theme T:
//   centrality = 10 x sum of e_ij over the pairs with i in T and j outside T
//   density    = 100 x sum of e_ij over the pairs i < j inside T / words of T
// A theme is above a median only when it exceeds it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/number.h"
#include "similarity/modularity_clusters.h"
#include "similarity/network_words.h"

namespace coword {

enum class Quadrant { Motor, Basic, Niche, EmergingOrDeclining };

// "Motor themes", "Basic themes", "Niche themes", "Emerging or declining themes".
const char* quadrantName(Quadrant quadrant);

struct Theme {
  std::vector<std::size_t> words;  // word indices, most frequent first (ties: word-list order)
  Number frequency;                // the sum of its words' column sums
  double centrality = 0;
  double density = 0;
  Quadrant quadrant = Quadrant::EmergingOrDeclining;
};

struct Themes {
  std::vector<Theme> themes;         // theme 1 first: most frequent, ties by first word
  std::vector<std::size_t> themeOf;  // per word, its theme's number (1, 2, ...)
  double medianCentrality = 0;
  double medianDensity = 0;
};

// The links of a cosine table as stored: every positive value between two
// different words, read above the diagonal (the table is symmetric).
std::vector<WeightedLink> cosineLinks(const StoredMatrix& cosines);
// The same links read straight from the stored table, without holding its
// cells: cosineLinks(storedMatrixOf(table)) in less memory.
std::vector<WeightedLink> storedCosineLinks(Table& table);

// The measures and quadrants of a given partition: `clusters` holds one
// cluster number per word, in any numbering. `frequencies` are the words'
// column sums.
Themes themesOf(const std::vector<std::size_t>& clusters, const std::vector<WeightedLink>& links,
                const std::vector<Number>& frequencies);

// The words' frequencies: their column sums as the network files show them.
std::vector<Number> wordFrequencies(const std::vector<NetworkWord>& words);

// The themes of a cosine network (N x N, N = words.size()) whose clusters
// were found from its links, measured on its cells' links.
Themes themesOfClusters(const std::vector<std::size_t>& clusters,
                        const std::vector<NetworkWord>& words, const StoredMatrix& cosines);

// The themes of a cosine network held in memory: its modularity clusters at
// `resolution`. (The similarity procedure clusters the links it reads from
// the stored table before it holds the cells.)
Themes findThemes(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                  double resolution);

// A theme's name: the label of its most frequent word.
const std::string& themeName(const Theme& theme, const std::vector<NetworkWord>& words);

// What a scripted run prints for a use: "7, motor: Name, Name" (the motor
// themes' names in theme order, or "none").
std::string themeSummary(const Themes& themes, const std::vector<NetworkWord>& words);

}  // namespace coword
