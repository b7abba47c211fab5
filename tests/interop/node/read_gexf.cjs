// Reads a GEXF file with graphology's GEXF parser and prints what it found as
// one JSON object: the graph's type, every node with its attributes and every
// edge with its ends and attributes.
//   node read_gexf.cjs FILE
'use strict';
const fs = require('fs');
const Graph = require('graphology');
const gexf = require('graphology-gexf');

const graph = gexf.parse(Graph, fs.readFileSync(process.argv[2], 'utf8'));
const found = {
  type: graph.type,
  nodes: graph.mapNodes((key, attributes) => ({ key, ...attributes })),
  edges: graph.mapEdges((key, attributes, source, target) => ({ source, target, ...attributes })),
};
process.stdout.write(JSON.stringify(found) + '\n');
