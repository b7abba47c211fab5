// The word network as GraphML, the one graph format that today's network
// libraries and viewers all read: an undirected graph, one node per word with
// its label, word, variable name, frequency and theme, one edge per pair of words
// whose stored value is not 0, weighted by that stored value.
#pragma once

#include <string>
#include <vector>

#include "similarity/network_words.h"

namespace coword {

// Writes the graph of `values` (an N x N table, N = words.size(); only the
// cells above the diagonal are read, the tables being symmetric) to `path`.
// Nodes are "n1" to "nN" in word-list order; edges come row by row. Weights
// and frequencies are the stored texts themselves, so the file holds exactly
// what the tables hold.
void writeGraphml(const std::string& path, const std::vector<NetworkWord>& words,
                  const StoredMatrix& values);

}  // namespace coword
