// A cosine network as GEXF 1.3, the graph file Gephi and Gephi Lite open with
// its look kept: the GraphML file's nodes and edges, each node also with the
// picture's position, its theme's colour and its size.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <gexf xmlns="http://gexf.net/1.3" xmlns:viz="http://gexf.net/1.3/viz" ... version="1.3">
//     <meta><creator>coword</creator></meta>
//     <graph mode="static" defaultedgetype="undirected">
//       <attributes class="node" mode="static">
//         <attribute id="word" title="word" type="string"/>
//         ... varname (string), frequency (double), theme (integer), theme_name (string)
//       </attributes>
//       <nodes>
//         <node id="n1" label="network"><attvalues><attvalue for="word" value="NETWORK"/>...</attvalues><viz:color r="78" g="121" b="167"/><viz:position x="-120.5" y="48"/><viz:size value="9.2"/></node>
//       </nodes>
//       <edges>
//         <edge id="e1" source="n1" target="n2" weight="0.816497"/>
//       </edges>
//     </graph>
//   </gexf>
//
// Nodes are "n1" to "nN" in word-list order as in the GraphML file; the label
// is the user's spelling; a word without a theme has theme 0 and an empty
// theme name. Edges are every nonzero cell above the diagonal, weighted by the
// stored text, as in the GraphML file. The position is the picture's, y
// upwards (upwardY); the size is the node's radius in the picture, whose area
// shows the frequency.
#pragma once

#include <string>
#include <vector>

#include "export/network_picture.h"
#include "similarity/network_words.h"

namespace coword {

struct GexfContent {
  const std::vector<NetworkWord>& words;
  const StoredMatrix& cosines;  // the N x N cosine table as stored
  const NetworkScene& scene;    // the picture's layout of the same words
  const std::vector<std::string>& themeNames;  // the name of theme 1, 2, ...
};

// Written a node or edge at a time: half a million edges are never held as
// one text.
void writeGexf(const std::string& path, const GexfContent& content);

}  // namespace coword
