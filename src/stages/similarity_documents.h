// The third part of the similarity procedure: the way back from its network
// to the documents. One pass over the analysed table writes the
// document-theme table and gathers, for the map, each word's and each theme's
// documents with the most occurrences, and, for the themes table, how many
// documents hold each theme's words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/map_documents.h"
#include "stages/similarity_procedure.h"
#include "stages/stage_settings.h"
#include "table/overflowed_cells.h"

namespace coword {

struct NetworkDocuments {
  MapDocuments map;
  std::vector<std::size_t> documentsOfTheme;  // theme 1, 2, ...
  // Each word's average publication year (NaN for a word without one), when
  // documents.csv gives the documents' years.
  std::optional<std::vector<double>> averageYears;
};

// The document and the record in matrix.dbf (after the CHISQ stage) of
// `record` of the analysed table; a document of 0 when the record is none of
// the documents that hold a word.
struct RecordDocument {
  std::int64_t document = 0;
  std::int64_t record = 0;
};
RecordDocument documentOfRecord(std::uint32_t record, bool everyDocument,
                                const std::vector<std::int64_t>& withWords);

// `themeOfWord`: each word's theme number; `themeNames`: the names of theme
// 1, 2, ...; `analysed`: the analysed table's values too wide for their
// fields. Every table is closed afterwards.
NetworkDocuments writeDocumentThemes(const SimilarityParameters& use, const StageSettings& settings,
                                     const std::vector<std::size_t>& themeOfWord,
                                     const std::vector<std::string>& themeNames,
                                     const OverflowedCells& analysed);

}  // namespace coword
