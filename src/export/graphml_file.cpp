/*
 * Streams a word network as GraphML through an ExportFile, in chunks of about 64 KiB. A
 * GraphmlWriter writes the head and every node in its constructor. After that, edges come from
 * addEdge (one cell) or addRow (one row of cells read through a callback), and finish() appends
 * the tail and closes the file. writeGraphml feeds the writer from a StoredMatrix, and
 * writeGraphmlOfTable from a table's records. Only nonzero cells above the diagonal become edges,
 * so each word pair appears once. Nodes are n1 onwards in word order. When the file could not be
 * created, each method skips its work.
 */
#include "export/graphml_file.h"

#include <cassert>

#include "base/trailing_blanks.h"
#include "export/xml_text.h"
#include "table/table.h"

namespace coword {
namespace {

// 65536 bytes gathered before a write.
constexpr std::size_t kChunk = 1 << 16;

// The key ids declared here must match the keys passed to appendData.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns"
    " http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
    "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n"
    "  <key id=\"word\" for=\"node\" attr.name=\"word\" attr.type=\"string\"/>\n"
    "  <key id=\"varname\" for=\"node\" attr.name=\"varname\" attr.type=\"string\"/>\n"
    "  <key id=\"frequency\" for=\"node\" attr.name=\"frequency\" attr.type=\"double\"/>\n"
    "  <key id=\"theme\" for=\"node\" attr.name=\"theme\" attr.type=\"int\"/>\n"
    "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"/>\n"
    "  <graph id=\"G\" edgedefault=\"undirected\">\n";

constexpr const char* kTail =
    "  </graph>\n"
    "</graphml>\n";

// Only the value is XML-escaped; the key is one of the constant ids from kHead.
void appendData(std::string& out, const char* key, std::string_view value) {
  out += "<data key=\"";
  out += key;
  out += "\">";
  appendXmlText(out, value);
  out += "</data>";
}

// number is 1-based: word index 0 becomes n1.
void appendNode(std::string& out, std::size_t number, const NetworkWord& word) {
  out += "    <node id=\"n";
  out += std::to_string(number);
  out += "\">";
  appendData(out, "label", word.spelling);
  appendData(out, "word", word.word);
  appendData(out, "varname", word.varname);
  appendData(out, "frequency", word.frequency);
  appendData(out, "theme", std::to_string(word.theme));
  out += "</node>\n";
}

void appendEdge(std::string& out, std::size_t from, std::size_t to, std::string_view weight) {
  out += "    <edge source=\"n";
  out += std::to_string(from);
  out += "\" target=\"n";
  out += std::to_string(to);
  out += "\">";
  appendData(out, "weight", weight);
  out += "</edge>\n";
}

}  // namespace

// nodeCount_ is kept as the column bound for addRow. spill() runs after each node, so a long word
// list never builds up one large string.
GraphmlWriter::GraphmlWriter(const std::string& path, const std::vector<NetworkWord>& words)
    : nodeCount_(words.size()), file_(path) {
  // When creation ended in a Default there is no file, so no text is built.
  if (!file_.isOpen()) return;
  chunk_ = kHead;
  for (std::size_t i = 0; i < words.size(); ++i) {
    appendNode(chunk_, i + 1, words[i]);
    spill();
  }
}

void GraphmlWriter::addRow(std::size_t row,
                           const std::function<std::string_view(std::size_t column)>& cellText) {
  if (!file_.isOpen()) return;
  // Starting at row + 1 skips the diagonal and the mirrored lower half.
  for (std::size_t column = row + 1; column < nodeCount_; ++column) {
    // Trailing blanks are stripped before both the zero test and the written weight.
    const std::string_view text = withoutBlanks(cellText(column));
    // A cell whose stored value is zero gets no edge.
    if (storedValue(text) != 0) addEdge(row, column, text);
  }
}

void GraphmlWriter::addEdge(std::size_t row, std::size_t column, std::string_view weight) {
  if (!file_.isOpen()) return;
  appendEdge(chunk_, row + 1, column + 1, weight);
  spill();
}

void GraphmlWriter::finish() {
  if (file_.isOpen()) {
    // The tail goes into the chunk, and the forced spill writes it out even when the chunk is
    // small.
    chunk_ += kTail;
    spill(true);
  }
  // Called even without an open file, in which case ExportFile::finish returns at once; a failed
  // write is raised here.
  file_.finish();
}

// Writes the chunk out once it is large, so memory stays flat for a million cells.
void GraphmlWriter::spill(bool always) {
  // A 70000-byte chunk is written and cleared, while a 1000-byte one waits unless always is set.
  if (!always && chunk_.size() < kChunk) return;
  file_.write(chunk_);
  chunk_.clear();
}

void writeGraphml(const std::string& path, const std::vector<NetworkWord>& words,
                  const StoredMatrix& values) {
  // The matrix is N by N over the same words.
  assert(values.size() == words.size());
  GraphmlWriter graph(path, words);
  for (std::size_t row = 0; row < values.size(); ++row) {
    for (std::size_t column = row + 1; column < values.size(); ++column) {
      if (values.value(row, column) != 0) graph.addEdge(row, column, values.text(row, column));
    }
  }
  graph.finish();
}

void writeGraphmlOfTable(const std::string& path, const std::vector<NetworkWord>& words,
                         Table& table) {
  // Each field of the table is one word's column, in word-list order.
  assert(static_cast<std::size_t>(table.fieldCount()) == words.size());
  GraphmlWriter graph(path, words);
  // cellText reads column values from the current record, which addRow uses only during this
  // callback.
  forEachStoredRecord(table, [&](std::size_t row, const char* record) {
    graph.addRow(row, [&](std::size_t column) { return storedCellText(table, record, column); });
  });
  graph.finish();
}

}  // namespace coword
