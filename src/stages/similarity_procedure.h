// The similarity procedure: compares the word columns of a document-by-word
// table. It builds the co-occurrence and cosine tables (similarity_tables.h),
// writes the DL and Pajek network files (the count use also the SPSS label
// file), the GraphML files of both tables, the picture of the cosine network,
// the themes of that network with their strategic diagram
// (similarity_networks.h), and a delimited copy of the analysed table, and
// ends with the result screen.
//
// Two uses: the count use on the occurrence matrix "matrix" is the COSINE
// stage of the run; the ratio use on "obsexp" ends the observed/expected
// routine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/number.h"
#include "export/network_picture.h"
#include "similarity/document_sums.h"
#include "stages/stage_settings.h"
#include "table/overflowed_cells.h"

namespace coword {

enum class SimilarityUse { Count, Ratio };

// The names and shapes that differ between the two uses.
struct SimilarityParameters {
  std::string analysedTable;    // "matrix" / "obsexp"
  std::string structureSource;  // the table whose fields the new tables copy
  std::string cooccurrenceTable;
  int cooccurrenceWidth = 0;
  int cooccurrenceDecimals = -1;  // -1: as the structure source has them
  std::string cosineTable;
  std::string workingCopy;
  std::string dlFile;
  std::string pajekFile;
  std::string pajekPartition;  // the themes of the Pajek network's vertices (.clu)
  std::string pajekVector;     // their frequencies (.vec)
  std::string labelFile;  // empty: none
  std::string cooccurrenceGraph;  // GraphML of the co-occurrence table
  std::string cosineGraph;        // GraphML of the cosine table
  std::string cosineGexf;         // the cosine network with its layout and colours (GEXF)
  std::string vosviewerMap;       // the cosine network as VOSviewer's map file,
  std::string vosviewerNetwork;   // its network file
  std::string vosviewerJson;      // and its JSON file
  std::string occurrencesName;    // what VOSviewer calls the frequencies
  std::string picture;            // SVG of the cosine network
  std::string map;                // the interactive map of the same network (HTML)
  std::string sizeName;           // what the node areas show
  std::string themesTable;        // the themes of the cosine network (CSV)
  std::string themesDiagram;      // their strategic diagram (SVG)
  std::string documentThemesTable;  // the themes each document holds words of (CSV)
  // Whether the analysed table has a record for every document (the count
  // use's, before the CHISQ stage removes the empty ones) or only for the
  // documents that hold any word.
  bool analysedHoldsEveryDocument = false;
  std::string useName;            // what the use analyses, for the diagram's title
  NetworkKind networkKind = NetworkKind::Counts;
  std::string delimitedCopy;
  Number threshold;  // values below it are set to 0 before the delimited copy
};

const SimilarityParameters& similarityParameters(SimilarityUse use);

// The files a use writes of its networks, from the DL and Pajek files to the
// themes: those that a word in no document leaves unwritten (and removes
// when an earlier run left them).
std::vector<std::string> networkFiles(const SimilarityParameters& use);

// How the procedure gathers the sums of the working copy's document records.
// The run reads them in one pass (DocumentSums::gather); a program that checks
// the run's files against plain per-column and per-pair loops hands those in.
// An empty one stands for the one pass.
// `kept` holds the analysed table's values too wide for their fields.
using SumsGathering = std::function<std::unique_ptr<ColumnSums>(
    const std::vector<Field>& fields, RecordSource& records, const OverflowedCells& kept)>;

// Runs every step of one use and returns with every table closed, console
// echo on, printing and alternate off. A word column that is zero in every
// document shows its screen and ends the use early. `analysed`: the analysed
// table's values too wide for their fields, read wherever their cells are.
void runSimilarityProcedure(SimilarityUse use, const StageSettings& settings,
                            const OverflowedCells& analysed = {},
                            const SumsGathering& gathering = {});

// The COSINE stage of the run: the count use, given the counts too wide for
// their fields.
void cosineStage(const StageSettings& settings, const OverflowedCells& counts = {});

}  // namespace coword
