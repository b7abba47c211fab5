// The second part of the similarity procedure: its networks. From the stored
// co-occurrence and cosine tables and the word list handed down, the GraphML
// files of both tables, the picture and the map of the cosines (both from one
// layout), the themes of the cosine network as a table and a strategic
// diagram, and the cosine network with its layout and themes for the network
// programs: GEXF, VOSviewer's map, network and JSON files, and the Pajek
// partition and vector beside the Pajek network; and the documents behind the
// themes (similarity_documents.h).
#pragma once

#include <string>
#include <vector>

#include "base/number.h"
#include "base/result_figures.h"
#include "stages/similarity_procedure.h"
#include "stages/stage_settings.h"
#include "table/overflowed_cells.h"

namespace coword {

// A graph has one node per row of its table: the word list and the tables
// come from the same word columns, so their counts agree. Returns what a
// scripted run prints of the themes (empty when the cosine table could not
// be read).
// `analysed`: the analysed table's values too wide for their fields.
std::string writeNetworkGraphs(const SimilarityParameters& use, const StageSettings& settings,
                               const std::vector<Number>& columnSums,
                               const ResultFigures& figures, const OverflowedCells& analysed);

}  // namespace coword
