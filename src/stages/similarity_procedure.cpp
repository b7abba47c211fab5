/*
 * Runs the cosine similarity procedure for either use, word counts or observed/expected ratios,
 * taking the use's table and file names from one of two fixed parameter sets. The steps follow a
 * fixed order, each marked for the cancellation reports: the result tables are made, the analysed
 * table is copied to a working copy with one blank record added, column sums and norms are
 * gathered, the co-occurrence and cosine tables are filled, the scratch tables are deleted, the
 * network files and graphs are written, then the comma-delimited copy and the result screen. A
 * zero column stops the run before any co-occurrence is stored. At the end every table is closed
 * and the output state is reset.
 */
#include "stages/similarity_procedure.h"

#include <memory>
#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/disk.h"
#include "base/report_channel.h"
#include "export/delimited_copy.h"
#include "export/dl_file.h"
#include "export/label_file.h"
#include "export/pajek_file.h"
#include "similarity/column_norms.h"
#include "similarity/cosine.h"
#include "stages/absent_words.h"
#include "stages/similarity_networks.h"
#include "stages/similarity_tables.h"
#include "table/full_reset.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"
#include "ui/result_screens.h"

namespace coword {

const SimilarityParameters& similarityParameters(SimilarityUse use) {
  // Function-local statics, built on the first call and returned by reference, so callers may keep
  // the reference for the whole run.
  static const SimilarityParameters count{.analysedTable = "matrix",
                                          .structureSource = "matrix",
                                          .cooccurrenceTable = "coocc",
                                          .cooccurrenceWidth = 10,
                                          .cooccurrenceDecimals = -1,
                                          .cosineTable = "cosine",
                                          .workingCopy = "matrix2",
                                          .dlFile = "coocc.dat",
                                          .pajekFile = "cosine.dat",
                                          .pajekPartition = "cosine.clu",
                                          .pajekVector = "cosine.vec",
                                          .labelFile = "labels.sps",
                                          .cooccurrenceGraph = "coocc.graphml",
                                          .cosineGraph = "cosine.graphml",
                                          .cosineGexf = "cosine.gexf",
                                          .vosviewerMap = "cosine_vos_map.txt",
                                          .vosviewerNetwork = "cosine_vos_network.txt",
                                          .vosviewerJson = "cosine_vos.json",
                                          .occurrencesName = "Occurrences",
                                          .picture = "cosine.svg",
                                          .map = "map.html",
                                          .sizeName = "Frequency",
                                          .themesTable = "themes.csv",
                                          .themesDiagram = "themes.svg",
                                          .documentThemesTable = "document_themes.csv",
                                          .analysedHoldsEveryDocument = true,
                                          .useName = "word counts",
                                          .delimitedCopy = "matrix.txt",
                                          .threshold = Number::integer(1)};
  // Unlike the count set, the ratio set takes its structure from matrix2, the count use's working
  // copy; it writes no label file, uses a wider co-occurrence field with 3 decimals, and its
  // analysed table does not hold every document.
  static const SimilarityParameters ratio{.analysedTable = "obsexp",
                                          .structureSource = "matrix2",
                                          .cooccurrenceTable = "coocc2",
                                          .cooccurrenceWidth = 13,
                                          .cooccurrenceDecimals = 3,
                                          .cosineTable = "cosine2",
                                          .workingCopy = "obsexp2",
                                          .dlFile = "coocc_oe.dat",
                                          .pajekFile = "cos_oe.dat",
                                          .pajekPartition = "cos_oe.clu",
                                          .pajekVector = "cos_oe.vec",
                                          .labelFile = "",
                                          .cooccurrenceGraph = "coocc_oe.graphml",
                                          .cosineGraph = "cos_oe.graphml",
                                          .cosineGexf = "cos_oe.gexf",
                                          .vosviewerMap = "cos_oe_vos_map.txt",
                                          .vosviewerNetwork = "cos_oe_vos_network.txt",
                                          .vosviewerJson = "cos_oe_vos.json",
                                          .occurrencesName = "Sum of ratios",
                                          .picture = "cos_oe.svg",
                                          .map = "map_oe.html",
                                          .sizeName = "Sum of ratios",
                                          .themesTable = "themes_oe.csv",
                                          .themesDiagram = "themes_oe.svg",
                                          .documentThemesTable = "document_themes_oe.csv",
                                          .analysedHoldsEveryDocument = false,
                                          .useName = "observed/expected ratios",
                                          .networkKind = NetworkKind::Ratios,
                                          .delimitedCopy = "obsexp.txt",
                                          .threshold = Number::real(0.001, 10, 3)};
  // Any use other than Count gets the ratio set.
  return use == SimilarityUse::Count ? count : ratio;
}

std::vector<std::string> networkFiles(const SimilarityParameters& use) {
  // Every network file of the use, including the Pajek partition and vector, the GEXF file and the
  // VOSviewer files.
  return {use.dlFile,           use.pajekFile,    use.pajekPartition, use.pajekVector,
          use.cooccurrenceGraph, use.cosineGraph,  use.cosineGexf,     use.vosviewerMap,
          use.vosviewerNetwork, use.vosviewerJson, use.picture,        use.map,
          use.themesTable,      use.themesDiagram, use.documentThemesTable};
}

namespace {

// The points of the procedure that "Cancelled at" and "Called from" reports
// show; the numbers are the ones these reports have always shown.
enum SimilarityPoint : int {
  kResultTables = 378,      // the co-occurrence and cosine tables are created
  kWorkingCopy = 384,       // the analysed table is copied to the working copy
  kColumnNorms = 392,       // column sums and norms are gathered and stored
  kCooccurrences = 414,     // the co-occurrence table is filled
  kCosines = 416,           // the cosine table is filled
  kTemporaryTables = 420,   // the temporary tables are deleted
  kNetworkFiles = 425,      // the network files, graphs, picture and map are written
  kDelimitedCopy = 439,     // the comma-delimited copy is written
  kResultScreen = 442,      // the result screen is shown
};

}  // namespace

void runSimilarityProcedure(SimilarityUse which, const StageSettings& settings,
                            const OverflowedCells& analysed, const SumsGathering& gathering) {
  ProcedureScope scope("COSINE");
  const SimilarityParameters& use = similarityParameters(which);
  WorkAreas& db = workAreas();
  ReportChannel& channel = reportChannel();

  scope.at(kResultTables);
  createResultTables(use);
  setDecimalsSetting(settings.decimals);
  db.closeArea();
  prepareResultTables(use);

  scope.at(kWorkingCopy);
  db.selectArea(1);
  db.openTable(use.analysedTable);
  db.beginMaking(use.workingCopy);
  copyTable(db, use.workingCopy);
  db.openTable(use.workingCopy);
  // Counted before the blank record is appended, so documents leaves it out and documents + 1 is
  // the blank record's number.
  const auto documents = static_cast<std::uint32_t>(db.recordCount());
  // The blank record after the documents is where the column norms are stored.
  db.appendBlank();

  scope.at(kColumnNorms);
  Table& workingCopy = areaTable(1, "goTop");
  DocumentRecords records(workingCopy, documents);
  std::unique_ptr<ColumnSums> gathered = gatherSums(gathering, workingCopy.fields(), records, analysed);
  // A reference into gathered: it must not be used once gathered is reset further down.
  const ColumnSums& sums = *gathered;
  const ColumnNorms norms = columnNorms(sums);
  // Norms too wide for their fields are kept in memory and passed on to the cosine step.
  const OverflowedCells keptNorms = storeNorms(workingCopy, documents + 1, norms);
  db.finishMaking(use.workingCopy);
  // A column whose norm is zero would make every cosine with it divide by zero. The absent words
  // are read while the working copy is still open, the screen names the field the norms flag, and
  // because stopOnAbsentWords never returns, nothing below runs.
  if (norms.zeroColumn) {
    const std::vector<std::string> absent = absentWordsOf(workingCopy.fields(), sums, settings.words);
    showZeroColumnScreen(workingCopy.fields()[*norms.zeroColumn].name);
    db.closeAllAreas();
    fullReset();
    stopOnAbsentWords(absent, removeEarlierNetworkFiles(use));
  }

  scope.at(kCooccurrences);
  // Cells too wide for the co-occurrence fields are kept and passed on to both the DL file and the
  // cosine step.
  const OverflowedCells keptCells = storeCooccurrences(sums);
  db.finishMaking(use.cooccurrenceTable);
  scope.at(kCosines);
  // Cosines are computed only after the co-occurrences are stored, from both kept sets; their
  // means go to the result screen.
  const CosineMatrix cosine = storeCosines(workingCopy, documents + 1, keptNorms, keptCells);
  db.finishMaking(use.cosineTable);

  scope.at(kTemporaryTables);
  db.closeAllAreas();
  // The scratch tables named by the settings are deleted only after every area has been closed.
  for (const std::string& table : settings.scratchTables) disk().remove(table);

  scope.at(kNetworkFiles);
  // Console echo stays off while the DL, Pajek and label files are written, and is turned back on
  // before the graphs.
  channel.setConsoleEcho(false);
  writeDlFile(use.cooccurrenceTable, use.dlFile, keptCells);
  std::vector<Number> columnSums;
  // The column sums are copied out here because sums goes away with gathered.
  for (std::size_t c = 0; c < sums.columns(); ++c) columnSums.push_back(sums.columnSum(c));
  // The N x N sums are stored now: their megabytes go before the networks are drawn.
  gathered.reset();
  writePajekFile(use.cosineTable, use.pajekFile, use.analysedTable, columnSums);
  db.closeAllAreas();
  // Only the count use writes a label file; the ratio use's name is empty.
  if (!use.labelFile.empty()) writeLabelFile(use.labelFile);
  channel.setConsoleEcho(true);
  ResultFigures figures{use.analysedTable, cosine.meanCosine(), cosine.meanPositiveCosine(),
                        norms.lowerBound, norms.upperBound};
  // The themes summary comes back empty when the cosine table could not be read.
  figures.themes = writeNetworkGraphs(use, settings, columnSums, figures, analysed);

  scope.at(kDelimitedCopy);
  // Values of the analysed table too wide for their fields are taken from analysed rather than
  // from the table.
  writeDelimitedCopy(use.analysedTable, use.threshold, use.delimitedCopy, analysed);

  scope.at(kResultScreen);
  showResultScreen(figures);
  // The procedure ends the way a declined ratio routine does: every table closed and the output
  // state reset.
  db.closeAllAreas();
  fullReset();
}

void cosineStage(const StageSettings& settings, const OverflowedCells& counts) {
  // The count use analyses matrix, together with the counts too wide for its fields.
  runSimilarityProcedure(SimilarityUse::Count, settings, counts);
}

}  // namespace coword
