/*
 * Writes a cosine network as a GEXF 1.3 file through an ExportFile. writeGexf writes the fixed
 * head, then one node line per word, then the separator, one edge line per nonzero cell above the
 * diagonal, and the tail, and finishes the file last. Each node line carries the word's attribute
 * values, its theme colour, its position with y upwards and its radius as size. Nodes are numbered
 * n1 onwards in word order, and edges name their ends by those same numbers, so the node and edge
 * loops must keep the same indexing. Each line is written as it is made, so the whole text is
 * never held at once.
 */
#include "export/gexf_file.h"

#include <cassert>
#include <charconv>

#include "export/export_file.h"
#include "export/json_text.h"
#include "export/theme_colours.h"
#include "export/xml_text.h"

namespace coword {
namespace {

// Positions and sizes are written with one decimal.
constexpr int kPixelDecimals = 1;

// Declares the five node attributes; their ids must match the names nodeLine passes to
// appendValue, so an added attribute needs both.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gexf xmlns=\"http://gexf.net/1.3\" xmlns:viz=\"http://gexf.net/1.3/viz\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://gexf.net/1.3 http://gexf.net/1.3/gexf.xsd\" version=\"1.3\">\n"
    "  <meta><creator>coword</creator></meta>\n"
    "  <graph mode=\"static\" defaultedgetype=\"undirected\">\n"
    "    <attributes class=\"node\" mode=\"static\">\n"
    "      <attribute id=\"word\" title=\"word\" type=\"string\"/>\n"
    "      <attribute id=\"varname\" title=\"varname\" type=\"string\"/>\n"
    "      <attribute id=\"frequency\" title=\"frequency\" type=\"double\"/>\n"
    "      <attribute id=\"theme\" title=\"theme\" type=\"integer\"/>\n"
    "      <attribute id=\"theme_name\" title=\"theme_name\" type=\"string\"/>\n"
    "    </attributes>\n"
    "    <nodes>\n";

constexpr const char* kBetween =
    "    </nodes>\n"
    "    <edges>\n";

constexpr const char* kTail =
    "    </edges>\n"
    "  </graph>\n"
    "</gexf>\n";

// Writes name="value" with a leading space; only the value is XML-escaped, so names must be plain
// constants.
void appendAttribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendXmlText(out, value);
  out += '"';
}

void appendValue(std::string& out, const char* attribute, std::string_view value) {
  out += "<attvalue";
  appendAttribute(out, "for", attribute);
  appendAttribute(out, "value", value);
  out += "/>";
}

// Formats through appendJsonNumber with one decimal.
std::string pixels(double value) {
  std::string text;
  appendJsonNumber(text, value, kPixelDecimals);
  return text;
}

// "#3c78ff" as r="60" g="120" b="255".
void appendColour(std::string& out, const char* hex) {
  // Expects "#rrggbb"; pair c spans hex[1 + 2c] up to hex[3 + 2c], so "3c" parses as 60. A pair
  // that does not parse leaves value at 0.
  assert(hex[0] == '#');
  out += "<viz:color";
  const char* names[] = {"r", "g", "b"};
  for (int c = 0; c < 3; ++c) {
    int value = 0;
    std::from_chars(hex + 1 + 2 * c, hex + 3 + 2 * c, value, 16);
    appendAttribute(out, names[c], std::to_string(value));
  }
  out += "/>";
}

// "n1", "e1": ids as a letter and a number.
std::string numberedId(char letter, std::size_t number) {
  std::string id(1, letter);
  id += std::to_string(number);
  return id;
}

const std::string& themeNameOf(const GexfContent& content, std::size_t theme) {
  // Theme 0, or a number past the known names, gets the empty name. It is a static so that the
  // returned reference stays valid.
  static const std::string none;
  return theme >= 1 && theme <= content.themeNames.size() ? content.themeNames[theme - 1] : none;
}

// Word i becomes node n(i + 1), labelled with the user's spelling; the same index i selects its
// position and radius in the scene.
std::string nodeLine(const GexfContent& content, std::size_t i) {
  const NetworkWord& word = content.words[i];
  std::string out = "      <node";
  appendAttribute(out, "id", numberedId('n', i + 1));
  appendAttribute(out, "label", word.spelling);
  out += "><attvalues>";
  appendValue(out, "word", word.word);
  appendValue(out, "varname", word.varname);
  appendValue(out, "frequency", word.frequency);
  appendValue(out, "theme", std::to_string(word.theme));
  appendValue(out, "theme_name", themeNameOf(content, word.theme));
  out += "</attvalues>";
  appendColour(out, themeColour(word.theme));
  out += "<viz:position";
  appendAttribute(out, "x", pixels(content.scene.x[i]));
  // upwardY is used rather than the scene's own y, so the position has y pointing up.
  appendAttribute(out, "y", pixels(upwardY(content.scene, i)));
  out += "/><viz:size";
  // The size is the node's radius in the picture.
  appendAttribute(out, "value", pixels(content.scene.radius[i]));
  return out += "/></node>\n";
}

// One edge's line, appended to `out`.
void appendEdgeLine(std::string& out, std::size_t id, std::size_t from, std::size_t to,
                    std::string_view weight) {
  // Ids are digits and are written unescaped; only the weight text goes through appendXmlText.
  out += "      <edge id=\"e";
  out += std::to_string(id);
  out += "\" source=\"n";
  out += std::to_string(from);
  out += "\" target=\"n";
  out += std::to_string(to);
  out += "\" weight=\"";
  appendXmlText(out, weight);
  out += "\"/>\n";
}

}  // namespace

void writeGexf(const std::string& path, const GexfContent& content) {
  const std::size_t n = content.words.size();
  // The cosine table and the scene must both cover the same N words as the word list.
  assert(content.cosines.size() == n && content.scene.x.size() == n);
  ExportFile file(path);
  file.write(kHead);
  for (std::size_t i = 0; i < n; ++i) file.write(nodeLine(content, i));
  file.write(kBetween);
  // Edges are numbered from 1 in row-major order. With 3 words and nonzero cells (0,1) and (1,2),
  // e1 joins n1 and n2, and e2 joins n2 and n3.
  std::size_t edges = 0;
  std::string line;
  for (std::size_t row = 0; row < n; ++row) {
    for (std::size_t column = row + 1; column < n; ++column) {
      // The numeric value decides whether an edge exists, but the weight is written from the
      // stored text.
      if (content.cosines.value(row, column) == 0) continue;
      // One buffer is reused for every edge line.
      line.clear();
      appendEdgeLine(line, ++edges, row + 1, column + 1, content.cosines.text(row, column));
      file.write(line);
    }
  }
  file.write(kTail);
  // Raises a failed write here and removes the partial file.
  file.finish();
}

}  // namespace coword
