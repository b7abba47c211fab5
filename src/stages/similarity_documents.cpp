/*
 * Makes one pass over the analysed table, turning each record into its document and nonzero word
 * values and handing them at once to the document-theme file, to the per-word and per-theme
 * gathering for the map, and to the publication-year tally when documents.csv gives years. The
 * gathering also counts the documents of each theme. After the pass, the map receives the theme
 * numbers, names and decimals, and the year averages are padded with NaN so that they line up with
 * the words. The table is opened in work area 1, and every area is closed before the result is
 * built.
 */
#include "stages/similarity_documents.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/console.h"
#include "base/same_bytes.h"
#include "corpus/document_files.h"
#include "export/document_themes_file.h"
#include "export/publication_years.h"
#include "export/xml_text.h"
#include "similarity/network_words.h"
#include "table/record_scanner.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// The nonzero values of one record, each word's cell read as the table store
// reads it, or as the value kept for it when it did not fit its field.
// Most cells hold the text of 0 and are passed over by their bytes.
void readRecordValues(const char* bytes, std::uint32_t record, const std::vector<Field>& fields,
                      const std::vector<std::string>& zeroes, const OverflowedCells& kept,
                      DocumentValues& values) {
  // values is reused for every record, so its words are cleared first.
  values.words.clear();
  // Asking once whether the record has any kept cell spares a lookup for each field in the usual
  // case.
  const bool anyKept = !kept.empty() && kept.anyInRecord(record);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const Number* wide = anyKept ? kept.find(record, f) : nullptr;
    const std::string_view text(bytes + fields[f].offset, static_cast<std::size_t>(fields[f].width));
    // A cell whose bytes equal its field's zero text is skipped without parsing; a kept value is
    // never skipped this way.
    if (!wide && sameText(text, zeroes[f])) continue;
    const double value = wide ? wide->toDouble() : storedValue(text);
    // Parsed cells that still come to zero are dropped too, so only nonzero values reach the
    // words.
    if (value != 0) values.words.emplace_back(f, value);
  }
}

// What the pass gathers from each document besides its rows.
class DocumentGathering {
 public:
  DocumentGathering(std::size_t wordCount, std::size_t themeCount) {
    result_.map.ofWord.resize(wordCount);
    result_.map.ofTheme.resize(themeCount);
    result_.documentsOfTheme.assign(themeCount, 0);
  }

  void add(const DocumentValues& document, const std::vector<DocumentTheme>& themes) {
    for (const auto& [word, value] : document.words) result_.map.ofWord[word].offer(document.document, value);
    for (const DocumentTheme& theme : themes) {
      // Theme numbers start at 1, so theme k sits at index k - 1; a document counts once for each
      // theme it holds.
      result_.map.ofTheme[theme.theme - 1].offer(document.document, theme.occurrences);
      ++result_.documentsOfTheme[theme.theme - 1];
    }
  }

  NetworkDocuments take() { return std::move(result_); }

 private:
  NetworkDocuments result_;
};

// The decimals of the analysed table's values: those of its first field.
int valueDecimals(const Table& table) { return table.fields().empty() ? 0 : table.fields().front().decimals; }

// The year documents.csv gives a document; empty when none.
std::string yearOf(const DocumentDescriptions& descriptions, std::int64_t document) {
  const auto found = descriptions.find(document);
  return found == descriptions.end() ? std::string() : found->second.year;
}

// The averages as the network files take them: NaN where a word has none.
std::vector<double> withoutGaps(const std::vector<std::optional<double>>& averages) {
  std::vector<double> values;
  for (const std::optional<double>& average : averages) {
    values.push_back(average ? *average : std::numeric_limits<double>::quiet_NaN());
  }
  return values;
}

}  // namespace

RecordDocument documentOfRecord(std::uint32_t record, bool everyDocument,
                                const std::vector<std::int64_t>& withWords) {
  if (!everyDocument) {
    // Ratio use: record n is the nth document with words, so with withWords {2, 5, 9} record 3
    // gives document 9, record 3, and records 0 and 4 give none.
    if (record == 0 || record > withWords.size()) return {};
    return {withWords[record - 1], record};
  }
  // Count use: the record number is the document number, and its 1-based position in the ascending
  // withWords list is its record in matrix.dbf, so record 5 gives {5, 2} and record 4 gives none.
  const auto at = std::lower_bound(withWords.begin(), withWords.end(), std::int64_t{record});
  if (at == withWords.end() || *at != record) return {};
  return {record, at - withWords.begin() + 1};
}

NetworkDocuments writeDocumentThemes(const SimilarityParameters& use, const StageSettings& settings,
                                     const std::vector<std::size_t>& themeOfWord,
                                     const std::vector<std::string>& themeNames,
                                     const OverflowedCells& analysed) {
  const RunDocuments& known = settings.documents;
  // Borrowed from the settings: the returned map keeps this pointer, so it must not outlive them.
  const DocumentDescriptions* descriptions = known.descriptions ? &*known.descriptions : nullptr;
  std::vector<std::string> shownNames;
  // Only the document-theme file gets the UTF-8-checked names; the map keeps the names as given.
  for (const std::string& name : themeNames) shownNames.push_back(wellFormedUtf8(name));
  DocumentGathering gathering(themeOfWord.size(), themeNames.size());
  std::optional<PublicationYearTally> years;
  if (descriptions) years.emplace(themeOfWord.size());

  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable(use.analysedTable);
  // Stays 0 when the table cannot be opened; the map then holds no documents.
  int decimals = 0;
  if (Table* table = db.table(1)) {
    decimals = valueDecimals(*table);
    const DocumentThemeNaming naming{shownNames, decimals, descriptions};
    DocumentThemesFile file(use.documentThemesTable, naming);
    RecordScanner scanner(*table);
    const std::vector<std::string> zeroes = zeroTexts(table->fields());
    DocumentValues values;
    while (const char* bytes = scanner.next()) {
      const RecordDocument at =
          documentOfRecord(scanner.recordNumber(), use.analysedHoldsEveryDocument, known.withWords);
      // Records of documents that hold no word are passed over.
      if (at.document == 0) continue;
      values.document = at.document;
      values.record = at.record;
      readRecordValues(bytes, scanner.recordNumber(), table->fields(), zeroes, analysed, values);
      const std::vector<DocumentTheme> themes = themesOfDocument(values, themeOfWord);
      file.add(values, themes);
      gathering.add(values, themes);
      if (years) years->add(values, yearOf(*descriptions, at.document));
      // Lets the console handle input every 256 records of a long pass.
      if (scanner.recordNumber() % 256 == 0) console().poll();
    }
    file.finish();
  }
  db.closeAllAreas();

  NetworkDocuments documents = gathering.take();
  if (years) documents.averageYears = withoutGaps(years->averages());
  documents.map.themeOfWord = themeOfWord;
  documents.map.themeNames = themeNames;
  documents.map.decimals = decimals;
  documents.map.descriptions = descriptions;
  documents.map.fileName = documentFileName;
  return documents;
}

}  // namespace coword
