#include "stages/similarity_procedure.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/call_stack.h"
#include "base/console.h"
#include "base/disk.h"
#include "base/file_patterns.h"
#include "base/heap_memory.h"
#include "base/report_channel.h"
#include "base/run_services.h"
#include "export/delimited_copy.h"
#include "export/dl_file.h"
#include "export/graphml_file.h"
#include "export/label_file.h"
#include "export/map_file.h"
#include "export/network_picture.h"
#include "export/pajek_file.h"
#include "export/strategic_diagram.h"
#include "export/themes_file.h"
#include "similarity/column_norms.h"
#include "similarity/cosine.h"
#include "similarity/document_sums.h"
#include "similarity/network_words.h"
#include "similarity/themes.h"
#include "table/full_reset.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"
#include "ui/result_screens.h"

namespace coword {
namespace {

constexpr int kCosineWidth = 10;
constexpr int kCosineDecimals = 6;

// The table of an area that a step needs; an empty area ends the run with
// "Workarea not in use", as any record command there would.
Table& tableIn(int area, const char* command) {
  WorkAreas& db = workAreas();
  Table* table = db.table(area);
  if (table) return *table;
  db.selectArea(area);
  raiseWorkareaNotInUse(command);
  throw RunStopped(1, "workarea not in use");
}

// Sets the sizes of every row of the structure table in the current area.
void setInEveryRecord(int length, int decimals) {
  resizeStructureRows(workAreas(), length,
                      decimals >= 0 ? std::optional<int>(decimals) : std::nullopt);
}

// Adds `count` blank records to the current area's table, a megabyte of them
// to a write: the largest word list's result tables hold 10 MB of blanks each,
// which need not all be in memory at once. A write that fails ends the appending.
void appendBlankRecords(std::int64_t count) {
  WorkAreas& db = workAreas();
  Table* table = db.table();
  if (!table) {
    db.appendBlank();  // raises "Workarea not in use"
    return;
  }
  constexpr std::size_t kBlankBlockBytes = 1 << 20;
  const std::size_t perBlock = std::max<std::size_t>(1, kBlankBlockBytes / table->recordLength());
  auto left = static_cast<std::size_t>(count);
  const std::vector<char> blanks(std::min(left, perBlock) * table->recordLength(), ' ');
  while (left > 0) {
    const std::size_t block = std::min(left, perBlock);
    const std::uint32_t before = table->recordCount();
    table->appendRecords(blanks.data(), block);
    if (table->recordCount() != before + block) return;
    left -= block;
  }
}

// Formats one record field by field into a buffer and hands the whole record
// to the table. A value too wide for its field leaves asterisks and raises the
// data width failure; when the run ends there, the record as far as it got is
// still handed over, so the table holds what was stored before the failure.
class RecordFormatter {
 public:
  explicit RecordFormatter(Table& table) : table_(table), buffer_(table.recordLength(), ' ') {}

  void begin(std::uint32_t recordNumber) {
    table_.goTo(recordNumber);
    std::fill(buffer_.begin(), buffer_.end(), ' ');
  }

  // False when the value did not fit.
  bool put(std::size_t field, const Number& value) {
    const Field& f = table_.fields()[field];
    if (numberToField(value, f.width, f.decimals, buffer_.data() + f.offset)) return true;
    try {
      raiseDataWidthError(f.name);
    } catch (const RunStopped&) {
      finish();
      throw;
    }
    return false;
  }

  void finish() { table_.replaceRecord(buffer_.data()); }

 private:
  Table& table_;
  std::vector<char> buffer_;
};

// The document records of the working copy, front to back in blocks.
class DocumentRecords : public RecordSource {
 public:
  DocumentRecords(Table& table, std::uint32_t documents) : table_(table), documents_(documents) {}

  void rewind() override {
    scanner_ = std::make_unique<RecordScanner>(table_);
    read_ = 0;
  }
  bool next(std::string_view& record) override {
    if (read_ == documents_) return false;
    const char* bytes = scanner_->next();
    if (!bytes) return false;
    ++read_;
    record = std::string_view(bytes, table_.recordLength());
    return true;
  }

 private:
  Table& table_;
  std::uint32_t documents_;
  std::unique_ptr<RecordScanner> scanner_;
  std::uint32_t read_ = 0;
};

// Values that overflowed their field, by cell; the cosine step takes these in
// place of the 0 their asterisks read as.
using Overflows = std::unordered_map<std::size_t, Number>;

// The numbers a record holds, with overflowed cells replaced.
void readRecordValues(const char* record, const std::vector<Field>& fields,
                      const Overflows& overflows, std::size_t firstKey,
                      std::vector<Number>& values) {
  values.resize(fields.size());
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const Field& f = fields[c];
    const auto overflowed = overflows.empty() ? overflows.end() : overflows.find(firstKey + c);
    values[c] = overflowed != overflows.end()
                    ? overflowed->second
                    : readNumericCell(
                          std::string_view(record + f.offset, static_cast<std::size_t>(f.width)),
                          f.width, f.decimals);
  }
}

// The sums of the working copy's document records: in one pass, unless the
// caller brought a gathering of its own (a program that checks the run's
// files against plain per-column and per-pair loops). The gathering travels
// as a parameter rather than as a run-wide hook, so that nothing is left
// behind for the next run of the procedure.
std::unique_ptr<ColumnSums> gatherSums(const SumsGathering& gathering,
                                       const std::vector<Field>& fields, RecordSource& records) {
  if (gathering) return gathering(fields, records);
  return std::make_unique<DocumentSums>(DocumentSums::gather(fields, records));
}

// Creates the empty co-occurrence and cosine tables: the structure source's
// fields, copied into the structure table "temp" and given each table's width
// and decimals.
void createResultTables(const SimilarityParameters& use) {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable(use.structureSource);
  disk().remove("temp.dbf");
  copyStructureExtended(db, "temp");
  db.openTable("temp");
  setInEveryRecord(use.cooccurrenceWidth, use.cooccurrenceDecimals);
  disk().remove(use.cooccurrenceTable + ".dbf");
  createFromStructure(db, use.cooccurrenceTable, "temp");

  db.openTable("temp");
  setInEveryRecord(kCosineWidth, kCosineDecimals);
  disk().remove(use.cosineTable + ".dbf");
  createFromStructure(db, use.cosineTable, "temp");
}

// Gives each result table N blank records, one per word, to be filled in place.
void prepareResultTables(const SimilarityParameters& use) {
  WorkAreas& db = workAreas();
  for (const auto& [area, name] :
       {std::pair{2, &use.cooccurrenceTable}, std::pair{3, &use.cosineTable}}) {
    db.selectArea(area);
    db.openTable(*name);
    appendBlankRecords(db.fieldCount());
    db.goTop();
  }
}

// Fills the co-occurrence table: every off-diagonal cell; the diagonal stays
// blank.
Overflows storeCooccurrences(const ColumnSums& sums) {
  Table& table = tableIn(2, "goTo");
  RecordFormatter formatter(table);
  Overflows overflows;
  const std::size_t n = sums.columns();
  for (std::size_t r = 0; r < n; ++r) {
    formatter.begin(static_cast<std::uint32_t>(r + 1));
    for (std::size_t c = 0; c < n; ++c) {
      if (c == r) continue;
      const Number value = sums.crossSum(r, c);
      if (!formatter.put(c, value)) overflows.emplace(r * n + c, value);
    }
    formatter.finish();
    console().poll();
  }
  return overflows;
}

// Fills the cosine table from the stored co-occurrences and norms.
CosineMatrix storeCosines(Table& workingCopy, std::uint32_t normsRecord,
                          const Overflows& normOverflows, const Overflows& cellOverflows) {
  std::vector<Number> storedNorms;
  workingCopy.goTo(normsRecord);
  readRecordValues(workingCopy.record(), workingCopy.fields(), normOverflows, 0, storedNorms);
  CosineMatrix cosine(std::move(storedNorms));

  Table& cooccurrence = tableIn(2, "goTo");
  Table& cosines = tableIn(3, "goTo");
  RecordFormatter formatter(cosines);
  RecordScanner rows(cooccurrence);
  const std::size_t n = cooccurrence.fields().size();
  std::vector<Number> cells, values;
  for (std::size_t r = 0; r < n; ++r) {
    const char* record = rows.next();
    if (!record) break;
    readRecordValues(record, cooccurrence.fields(), cellOverflows, r * n, cells);
    cosine.row(r, cells, values);
    formatter.begin(static_cast<std::uint32_t>(r + 1));
    for (std::size_t c = 0; c < n; ++c) formatter.put(c, values[c]);
    formatter.finish();
    console().poll();
  }
  return cosine;
}

// The words as the network files show them, in word-list order as the Pajek
// vertices are, each with the column sum of the analysed table's field its
// VARNAME names, shown with that field's decimals: the sums of ratios are
// held as plain reals, which would show as whole numbers. Every table is
// closed again afterwards.
std::vector<NetworkWord> networkWordsOf(const std::string& analysedTable,
                                        const std::vector<Number>& columnSums) {
  WorkAreas& db = workAreas();
  db.selectArea(2);
  db.openTable(analysedTable);
  db.selectArea(1);
  db.openTable("words");
  const Table* analysed = db.table(2);
  std::vector<NetworkWord> words;
  db.forEachRecord([&] {
    const std::string variable = db.getField("VARNAME").text();
    const int field = analysed ? analysed->findField(variable) : -1;
    Number sum = Number::integer(0);
    if (field >= 0) {
      sum = columnSums.at(static_cast<std::size_t>(field));
      const int decimals = analysed->fields()[static_cast<std::size_t>(field)].decimals;
      if (decimals > 0) sum = Number::real(sum.toDouble(), decimals);
    }
    words.push_back(networkWord(db.getField("WORD").text(), variable, sum));
  });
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

// The cosine table's cells and the themes of its network, at the resolution
// the run services carry (the one the command line asked for; 1 unless the
// user asked otherwise); each word is marked with its theme. The clustering
// takes its links straight from the table before the cells are read: igraph's
// graph of half a million links and the cells together would set the run's
// peak memory.
std::optional<CosineNetwork> cosineNetwork(const std::string& tableName,
                                           std::vector<NetworkWord>& words) {
  std::optional<CosineNetwork> network = readStoredTable(tableName, [&](Table& table) {
    assert(static_cast<std::size_t>(table.fieldCount()) == words.size());
    words.resize(static_cast<std::size_t>(table.fieldCount()));
    handBackFreePages();
    const std::vector<std::size_t> clusters = modularityClusters(
        words.size(), storedCosineLinks(table), runServices().themeResolution);
    StoredMatrix cells = storedMatrixOf(table);
    Themes themes = themesOfClusters(clusters, words, cells);
    return CosineNetwork{std::move(cells), std::move(themes)};
  });
  if (network) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i].theme = network->themes.themeOf[i];
  }
  return network;
}

// The GraphML files of both tables, the picture and the map of the cosines
// (both from one layout), and the themes of the cosine network as a table and
// a strategic diagram. A graph has one node per row of its table: the word
// list and the tables come from the same word columns, so their counts agree. Returns what a scripted run
// prints of the themes (empty when the cosine table could not be read).
std::string writeNetworkGraphs(const SimilarityParameters& use,
                               const std::vector<Number>& columnSums,
                               const ResultFigures& figures) {
  std::vector<NetworkWord> words = networkWordsOf(use.analysedTable, columnSums);
  const std::optional<CosineNetwork> network = cosineNetwork(use.cosineTable, words);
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
  const NetworkScene scene = layOutNetwork(words, *cosines, figures, use.networkKind);
  writeNetworkPicture(use.picture, scene, words, figures, use.networkKind);
  std::vector<std::string> themeNames;
  for (const Theme& theme : themes.themes) themeNames.push_back(themeName(theme, words));
  writeMapPage(use.map, {words, *cosines, scene, mapGroupsOfThemes(themes.themeOf, themeNames),
                         figures, use.sizeName, use.networkKind});
  writeThemesFile(use.themesTable, themes, words);
  writeStrategicDiagram(use.themesDiagram, themes, words, use.useName);
  return themeSummary(themes, words);
}

}  // namespace

const SimilarityParameters& similarityParameters(SimilarityUse use) {
  static const SimilarityParameters count{.analysedTable = "matrix",
                                          .structureSource = "matrix",
                                          .cooccurrenceTable = "coocc",
                                          .cooccurrenceWidth = 10,
                                          .cooccurrenceDecimals = -1,
                                          .cosineTable = "cosine",
                                          .workingCopy = "matrix2",
                                          .dlFile = "coocc.dat",
                                          .pajekFile = "cosine.dat",
                                          .labelFile = "labels.sps",
                                          .cooccurrenceGraph = "coocc.graphml",
                                          .cosineGraph = "cosine.graphml",
                                          .picture = "cosine.svg",
                                          .map = "map.html",
                                          .sizeName = "Frequency",
                                          .themesTable = "themes.csv",
                                          .themesDiagram = "themes.svg",
                                          .useName = "word counts",
                                          .delimitedCopy = "matrix.txt",
                                          .threshold = Number::integer(1)};
  static const SimilarityParameters ratio{.analysedTable = "obsexp",
                                          .structureSource = "matrix2",
                                          .cooccurrenceTable = "coocc2",
                                          .cooccurrenceWidth = 13,
                                          .cooccurrenceDecimals = 3,
                                          .cosineTable = "cosine2",
                                          .workingCopy = "obsexp2",
                                          .dlFile = "coocc_oe.dat",
                                          .pajekFile = "cos_oe.dat",
                                          .labelFile = "",
                                          .cooccurrenceGraph = "coocc_oe.graphml",
                                          .cosineGraph = "cos_oe.graphml",
                                          .picture = "cos_oe.svg",
                                          .map = "map_oe.html",
                                          .sizeName = "Sum of ratios",
                                          .themesTable = "themes_oe.csv",
                                          .themesDiagram = "themes_oe.svg",
                                          .useName = "observed/expected ratios",
                                          .networkKind = NetworkKind::Ratios,
                                          .delimitedCopy = "obsexp.txt",
                                          .threshold = Number::real(0.001, 10, 3)};
  return use == SimilarityUse::Count ? count : ratio;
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

void runSimilarityProcedure(SimilarityUse which, const SumsGathering& gathering) {
  ProcedureScope scope("COSINE");
  const SimilarityParameters& use = similarityParameters(which);
  WorkAreas& db = workAreas();
  ReportChannel& channel = reportChannel();

  scope.at(kResultTables);
  createResultTables(use);
  setDecimalsSetting(6);
  db.closeArea();
  prepareResultTables(use);

  scope.at(kWorkingCopy);
  db.selectArea(1);
  db.openTable(use.analysedTable);
  copyTable(db, use.workingCopy);
  db.openTable(use.workingCopy);
  const auto documents = static_cast<std::uint32_t>(db.recordCount());
  db.appendBlank();

  scope.at(kColumnNorms);
  Table& workingCopy = tableIn(1, "goTop");
  DocumentRecords records(workingCopy, documents);
  std::unique_ptr<ColumnSums> gathered = gatherSums(gathering, workingCopy.fields(), records);
  const ColumnSums& sums = *gathered;
  const ColumnNorms norms = columnNorms(sums);
  Overflows normOverflows;
  {
    RecordFormatter formatter(workingCopy);
    formatter.begin(documents + 1);
    for (std::size_t c = 0; c < norms.squares.size(); ++c) {
      if (!formatter.put(c, norms.squares[c])) normOverflows.emplace(c, norms.squares[c]);
    }
    formatter.finish();
  }
  if (norms.zeroColumn) {
    showZeroColumnScreen(workingCopy.fields()[*norms.zeroColumn].name);
    db.closeAllAreas();
    fullReset();
    return;
  }

  scope.at(kCooccurrences);
  const Overflows cellOverflows = storeCooccurrences(sums);
  scope.at(kCosines);
  const CosineMatrix cosine =
      storeCosines(workingCopy, documents + 1, normOverflows, cellOverflows);

  scope.at(kTemporaryTables);
  db.closeAllAreas();
  deleteMatching("temp*.dbf");
  deleteMatching("wftem*.dbf");

  scope.at(kNetworkFiles);
  channel.setConsoleEcho(false);
  writeDlFile(use.cooccurrenceTable, use.dlFile);
  std::vector<Number> columnSums;
  for (std::size_t c = 0; c < sums.columns(); ++c) columnSums.push_back(sums.columnSum(c));
  // The N x N sums are stored now: their megabytes go before the networks are drawn.
  gathered.reset();
  writePajekFile(use.cosineTable, use.pajekFile, use.analysedTable, columnSums);
  db.closeAllAreas();
  if (!use.labelFile.empty()) writeLabelFile(use.labelFile);
  channel.setConsoleEcho(true);
  ResultFigures figures{use.analysedTable, cosine.meanCosine(), cosine.meanPositiveCosine(),
                        norms.lowerBound, norms.upperBound};
  figures.themes = writeNetworkGraphs(use, columnSums, figures);

  scope.at(kDelimitedCopy);
  writeDelimitedCopy(use.analysedTable, use.threshold, use.delimitedCopy);

  scope.at(kResultScreen);
  showResultScreen(figures);
  db.closeAllAreas();
  fullReset();
}

void cosineStage() {
  runSimilarityProcedure(SimilarityUse::Count);
}

}  // namespace coword
