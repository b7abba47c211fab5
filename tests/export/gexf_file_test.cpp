/*
 * Checks the exact bytes writeGexf produces for the small cosine network shared by the export
 * tests. The file opens with a GEXF 1.3 header declaring the node attributes. It then holds one
 * node per word with its attribute values, theme colour, position and size, and one undirected
 * edge per nonzero stored cell above the diagonal.
 */
#include "export/gexf_file.h"

#include <gtest/gtest.h>

#include "export/small_cosine_network.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using GexfFile = testing::ScratchDirectoryTest;

// The fixed prefix up to the opening nodes element; each attvalue's for names one of the attribute
// ids declared here.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gexf xmlns=\"http://gexf.net/1.3\" xmlns:viz=\"http://gexf.net/1.3/viz\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://gexf.net/1.3 http://gexf.net/1.3/gexf.xsd\" version=\"1.3\">\n"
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

// Colours of themes 1 and 2 (#3c78ff, #ffa500) and the grey of no theme;
// the tab kept as a character reference; the edges those of the GraphML
// file: every nonzero stored cell above the diagonal, negative ones too, the
// asterisks (which read as 0) not.
TEST_F(GexfFile, GoldenBytes) {
  // writeGexf is given the network's words, stored cosines, scene and theme names in that order.
  const testing::SmallCosineNetwork net;
  // The expected bytes show labels escaped for XML (&amp;, &quot;, &lt;, &gt;) and the tab as
  // &#9;. Frequencies keep their stored text, such as 2.500. The word in theme 0 gets an empty
  // theme name and the grey. Edges are numbered e1, e2 and e3 in row order.
  writeGexf("cosine.gexf", {net.words, net.cosines, net.scene, net.themeNames});
  EXPECT_EQ(
      readFile("cosine.gexf"),
      std::string(kHead) +
          "      <node id=\"n1\" label=\"network\"><attvalues><attvalue for=\"word\" value=\"NETWORK\"/>"
          "<attvalue for=\"varname\" value=\"v1\"/><attvalue for=\"frequency\" value=\"10\"/>"
          "<attvalue for=\"theme\" value=\"1\"/><attvalue for=\"theme_name\" value=\"network\"/>"
          "</attvalues><viz:color r=\"60\" g=\"120\" b=\"255\"/><viz:position x=\"10\" y=\"-5\"/>"
          "<viz:size value=\"9.2\"/></node>\n"
          "      <node id=\"n2\" label=\"R&amp;d &quot;lab&quot; &lt;x&gt;\"><attvalues>"
          "<attvalue for=\"word\" value=\"R&amp;D LAB X\"/><attvalue for=\"varname\" value=\"v2\"/>"
          "<attvalue for=\"frequency\" value=\"4\"/><attvalue for=\"theme\" value=\"1\"/>"
          "<attvalue for=\"theme_name\" value=\"network\"/></attvalues>"
          "<viz:color r=\"60\" g=\"120\" b=\"255\"/><viz:position x=\"20.3\" y=\"-15\"/>"
          "<viz:size value=\"4.5\"/></node>\n"
          "      <node id=\"n3\" label=\"caf\xC3\xA9&#9;bar\"><attvalues>"
          "<attvalue for=\"word\" value=\"CAFE BAR\"/><attvalue for=\"varname\" value=\"v3\"/>"
          "<attvalue for=\"frequency\" value=\"2.500\"/><attvalue for=\"theme\" value=\"2\"/>"
          "<attvalue for=\"theme_name\" value=\"caf\xC3\xA9&#9;bar\"/></attvalues>"
          "<viz:color r=\"255\" g=\"165\" b=\"0\"/><viz:position x=\"30\" y=\"-25.1\"/>"
          "<viz:size value=\"3\"/></node>\n"
          "      <node id=\"n4\" label=\"zeta\"><attvalues><attvalue for=\"word\" value=\"ZETA\"/>"
          "<attvalue for=\"varname\" value=\"v4\"/><attvalue for=\"frequency\" value=\"1\"/>"
          "<attvalue for=\"theme\" value=\"0\"/><attvalue for=\"theme_name\" value=\"\"/></attvalues>"
          "<viz:color r=\"154\" g=\"165\" b=\"177\"/><viz:position x=\"40\" y=\"0\"/>"
          "<viz:size value=\"2\"/></node>\n"
          "    </nodes>\n"
          "    <edges>\n"
          "      <edge id=\"e1\" source=\"n1\" target=\"n2\" weight=\"0.816497\"/>\n"
          "      <edge id=\"e2\" source=\"n1\" target=\"n3\" weight=\"0.250000\"/>\n"
          "      <edge id=\"e3\" source=\"n2\" target=\"n3\" weight=\"-0.100000\"/>\n"
          "    </edges>\n"
          "  </graph>\n"
          "</gexf>\n");
}

}  // namespace
}  // namespace coword
