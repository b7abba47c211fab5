#include "stages/similarity_networks.h"

#include <cassert>
#include <optional>
#include <utility>
#include <vector>

#include "base/heap_memory.h"
#include "export/gexf_file.h"
#include "export/graphml_file.h"
#include "export/map_file.h"
#include "export/network_picture.h"
#include "export/pajek_partition.h"
#include "export/strategic_diagram.h"
#include "export/themes_file.h"
#include "export/vosviewer_json.h"
#include "export/vosviewer_text_files.h"
#include "similarity/modularity_clusters.h"
#include "similarity/network_words.h"
#include "similarity/themes.h"
#include "stages/similarity_documents.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// The words as the network files show them, in word-list order as the Pajek
// vertices are, each with the column sum of the analysed table's field its
// variable name names, shown with that field's decimals: the sums of ratios are
// held as plain reals, which would show as whole numbers. Every table is
// closed again afterwards.
std::vector<NetworkWord> networkWordsOf(const std::string& analysedTable, const WordList& list,
                                        const std::vector<Number>& columnSums) {
  WorkAreas& db = workAreas();
  db.selectArea(2);
  db.openTable(analysedTable);
  const Table* analysed = db.table(2);
  std::vector<NetworkWord> words;
  for (const ListedWord& listed : list) {
    const int field = analysed ? analysed->findField(listed.variable) : -1;
    Number sum = Number::integer(0);
    if (field >= 0) {
      sum = columnSums.at(static_cast<std::size_t>(field));
      const int decimals = analysed->fields()[static_cast<std::size_t>(field)].decimals;
      if (decimals > 0) sum = Number::real(sum.toDouble(), decimals);
    }
    words.push_back(networkWord(listed.word, listed.spelling, listed.variable, sum));
  }
  db.closeAllAreas();
  return words;
}

// What `read` makes of a table opened in work area 1; nullopt when the table
// could not be opened and the failure was defaulted.
template <typename Read>
auto readStoredTable(const std::string& tableName, Read read)
    -> std::optional<decltype(read(std::declval<Table&>()))> {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable(tableName);
  std::optional<decltype(read(std::declval<Table&>()))> result;
  if (Table* table = db.table(1)) result = read(*table);
  db.closeAllAreas();
  return result;
}

struct CosineNetwork {
  StoredMatrix cells;
  Themes themes;
};

// The cosine table's cells and the themes of its network at the resolution
// the user asked for; each word is marked with its theme. The clustering
// takes its links straight from the table before the cells are read: igraph's
// graph of half a million links and the cells together would set the run's
// peak memory.
std::optional<CosineNetwork> cosineNetwork(const std::string& tableName,
                                           std::vector<NetworkWord>& words, double resolution) {
  std::optional<CosineNetwork> network = readStoredTable(tableName, [&](Table& table) {
    assert(static_cast<std::size_t>(table.fieldCount()) == words.size());
    words.resize(static_cast<std::size_t>(table.fieldCount()));
    handBackFreePages();
    const std::vector<std::size_t> clusters = modularityClusters(
        words.size(), storedCosineLinks(table), resolution);
    StoredMatrix cells = storedMatrixOf(table);
    Themes themes = themesOfClusters(clusters, words, cells);
    return CosineNetwork{std::move(cells), std::move(themes)};
  });
  if (network) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i].theme = network->themes.themeOf[i];
  }
  return network;
}

}  // namespace

std::string writeNetworkGraphs(const SimilarityParameters& use, const StageSettings& settings,
                               const std::vector<Number>& columnSums,
                               const ResultFigures& figures, const OverflowedCells& analysed) {
  std::vector<NetworkWord> words = networkWordsOf(use.analysedTable, settings.words, columnSums);
  const std::optional<CosineNetwork> network =
      cosineNetwork(use.cosineTable, words, settings.themeResolution);
  const StoredMatrix* cosines = network ? &network->cells : nullptr;
  const Themes noThemes;
  const Themes& themes = network ? network->themes : noThemes;
  // Streamed from its table: its cells are needed for nothing else, and held
  // beside the cosines they would set the run's peak memory.
  readStoredTable(use.cooccurrenceTable, [&](Table& table) {
    assert(static_cast<std::size_t>(table.fieldCount()) == words.size());
    words.resize(static_cast<std::size_t>(table.fieldCount()));
    writeGraphmlOfTable(use.cooccurrenceGraph, words, table);
    return true;
  });
  if (!cosines) return {};
  writeGraphml(use.cosineGraph, words, *cosines);
  std::vector<std::string> themeNames;
  for (const Theme& theme : themes.themes) themeNames.push_back(themeName(theme, words));
  const NetworkScene scene = layOutNetwork(words, *cosines, figures, use.networkKind);
  writeNetworkPicture(use.picture, scene, words, figures, use.networkKind, themeNames);
  const NetworkDocuments documents =
      writeDocumentThemes(use, settings, themes.themeOf, themeNames, analysed);
  writeMapPage(use.map, {words, *cosines, scene, mapGroupsOfThemes(themes.themeOf, themeNames),
                         figures, use.sizeName, use.networkKind, &documents.map});
  writeGexf(use.cosineGexf, {words, *cosines, scene, themeNames});
  const VosviewerContent vosviewer{words, *cosines, scene, themeNames, use.occurrencesName,
                                   documents.averageYears};
  const std::vector<VosviewerItem> items = vosviewerItems(vosviewer);  // a pass over every link
  writeVosviewerMap(use.vosviewerMap, vosviewer, items);
  writeVosviewerNetwork(use.vosviewerNetwork, *cosines);
  writeVosviewerJson(use.vosviewerJson, vosviewer, items);
  writePajekPartition(use.pajekPartition, words);
  writePajekVector(use.pajekVector, words);
  writeThemesFile(use.themesTable, themes, words, documents.documentsOfTheme);
  writeStrategicDiagram(use.themesDiagram, themes, words, use.useName, use.networkKind);
  return themeSummary(themes, words);
}


}  // namespace coword
