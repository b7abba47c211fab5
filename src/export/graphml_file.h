// The word network as GraphML, the one graph format that today's network
// libraries and viewers all read: an undirected graph, one node per word with
// its label, word, variable name, frequency and theme, one edge per pair of words
// whose stored value is not 0, weighted by that stored value.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_file.h"
#include "similarity/network_words.h"

namespace coword {

class Table;

// Writes a graph row by row, so that a table's cells need not all be in memory
// at once: the nodes when it is made, the edges of each row as it is added,
// and the end of the document on finish().
class GraphmlWriter {
 public:
  GraphmlWriter(const std::string& path, const std::vector<NetworkWord>& words);
  // The edges of row `row` (0-based) to the columns after it, from each
  // cell's text as stored (blank-padded) or trimmed: `cellText(column)`.
  void addRow(std::size_t row, const std::function<std::string_view(std::size_t column)>& cellText);
  // One edge between rows `row` and `column` (0-based), weighted by its
  // cell's trimmed text.
  void addEdge(std::size_t row, std::size_t column, std::string_view weight);
  void finish();

 private:
  void spill(bool always = false);

  std::size_t nodeCount_;
  ExportFile file_;
  std::string chunk_;
};

// Writes the graph of `values` (an N x N table, N = words.size(); only the
// cells above the diagonal are read, the tables being symmetric) to `path`.
// Nodes are "n1" to "nN" in word-list order; edges come row by row. Weights
// and frequencies are the stored texts themselves, so the file holds exactly
// what the tables hold.
void writeGraphml(const std::string& path, const std::vector<NetworkWord>& words,
                  const StoredMatrix& values);

// The same graph read straight from a word-by-word table (N = words.size()
// fields), a block of records at a time. Records missing from a short table
// give no edges.
void writeGraphmlOfTable(const std::string& path, const std::vector<NetworkWord>& words,
                         Table& table);

}  // namespace coword
