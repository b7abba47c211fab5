/*
 * Fills the map page's "word-statistics" block, which starts as null. addWordStatisticsToMap keeps
 * the shown columns, reads the page, puts their JSON in place of the literal null, writes the
 * result to a ".new" file beside the map and renames that file over the map. Each failure before
 * the rename returns and leaves the map untouched.
 */
#include "export/map_statistics.h"

#include <cstdint>

#include "base/disk.h"
#include "export/export_file.h"
#include "export/json_text.h"

namespace coword {
namespace {

// The page is searched for this exact text, so a block that is already filled, or written in any
// other form, is not found.
constexpr std::string_view kEmptyBlock =
    "<script type=\"application/json\" id=\"word-statistics\">null</script>";

// Builds {"fields":[...],"rows":[[...],...]}, with every cell written as a JSON string, including
// numeric ones.
std::string statisticsJson(const WordStatistics& statistics) {
  std::string json = "{\"fields\":[";
  for (std::size_t f = 0; f < statistics.fields.size(); ++f) {
    if (f) json += ',';
    appendJsonString(json, statistics.fields[f]);
  }
  json += "],\"rows\":[";
  for (std::size_t r = 0; r < statistics.rows.size(); ++r) {
    json += r ? ",[" : "[";
    for (std::size_t f = 0; f < statistics.rows[r].size(); ++f) {
      if (f) json += ',';
      appendJsonString(json, statistics.rows[r][f]);
    }
    json += ']';
  }
  return json + "]}";
}

// The columns of the stored statistics that the map shows, in its order.
WordStatistics shownStatistics(const WordStatistics& stored) {
  WordStatistics shown;
  std::vector<std::size_t> columns;
  // The outer loop runs over kMapStatisticsFields, so columns come out in the map's order rather
  // than the stored order. A name stored twice gives two columns.
  for (const char* name : kMapStatisticsFields) {
    for (std::size_t c = 0; c < stored.fields.size(); ++c) {
      if (stored.fields[c] != name) continue;
      shown.fields.push_back(name);
      columns.push_back(c);
    }
  }
  // When none of the shown fields is stored, the rows are left empty.
  if (columns.empty()) return shown;
  for (const std::vector<std::string>& row : stored.rows) {
    std::vector<std::string>& shownRow = shown.rows.emplace_back();
    // at() throws when a stored row is shorter than the column being read.
    for (const std::size_t c : columns) shownRow.push_back(row.at(c));
  }
  return shown;
}

}  // namespace

std::optional<std::string> withWordStatistics(std::string_view page, const WordStatistics& statistics) {
  const std::size_t at = page.find(kEmptyBlock);
  if (at == std::string_view::npos) return std::nullopt;
  // The offset of null inside the block. The page is kept up to that point, null's four characters
  // are skipped, and the rest of the page follows.
  const std::size_t value = kEmptyBlock.find("null");
  std::string filled(page.substr(0, at + value));
  filled += statisticsJson(statistics);
  filled += page.substr(at + value + 4);
  return filled;
}

std::string rewrittenMapName(const std::string& mapPath) { return mapPath + ".new"; }

void addWordStatisticsToMap(const std::string& mapPath, const WordStatistics& stored) {
  if (!disk().exists(mapPath)) return;
  const WordStatistics statistics = shownStatistics(stored);
  if (statistics.fields.empty()) return;
  std::string page;
  // A non-zero result from the read means the map is left as it is.
  if (readWholeFile(mapPath, page) != 0) return;
  const std::optional<std::string> filled = withWordStatistics(page, statistics);
  if (!filled) return;
  const std::string newPath = rewrittenMapName(mapPath);
  {
    ExportFile file(newPath);
    if (!file.isOpen()) return;
    file.write(*filled);
    file.finish();
  }
  // When the rename fails, the new file is removed and the old map stays.
  if (disk().exists(newPath) && disk().rename(newPath, mapPath) != 0) disk().remove(newPath);
}

}  // namespace coword
