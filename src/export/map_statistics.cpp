#include "export/map_statistics.h"

#include <cstdint>

#include "base/disk.h"
#include "base/trailing_blanks.h"
#include "export/export_file.h"
#include "export/json_text.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr std::string_view kEmptyBlock =
    "<script type=\"application/json\" id=\"word-statistics\">null</script>";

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

std::string_view trimmed(std::string_view text) { return withoutBlanks(text); }

// The statistics fields words.dbf has (none before the CHISQ stage), as the
// fields store them: a sum too wide for its field shows its asterisks.
WordStatistics readWordStatistics() {
  WordStatistics statistics;
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("words");
  if (Table* words = db.table(1)) {
    std::vector<int> positions;
    for (const char* name : kMapStatisticsFields) {
      const int position = words->findField(name);
      if (position < 0) continue;
      statistics.fields.push_back(name);
      positions.push_back(position);
    }
    for (std::uint32_t n = 1; !positions.empty() && n <= words->recordCount(); ++n) {
      words->goTo(n);
      std::vector<std::string>& row = statistics.rows.emplace_back();
      for (const int position : positions) row.emplace_back(trimmed(words->text(position)));
    }
  }
  db.closeAllAreas();
  return statistics;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::Read, error);
  if (!file) return std::nullopt;
  std::string bytes;
  SequentialReader reader(std::move(file));
  char block[1 << 16];
  std::int64_t count;
  while ((count = reader.read(block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(count));
  if (count < 0) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> withWordStatistics(std::string_view page, const WordStatistics& statistics) {
  const std::size_t at = page.find(kEmptyBlock);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t value = kEmptyBlock.find("null");
  std::string filled(page.substr(0, at + value));
  filled += statisticsJson(statistics);
  filled += page.substr(at + value + 4);
  return filled;
}

void addWordStatisticsToMap(const std::string& mapPath) {
  if (!disk().exists(mapPath)) return;
  const WordStatistics statistics = readWordStatistics();
  if (statistics.fields.empty()) return;
  const std::optional<std::string> page = readWholeFile(mapPath);
  if (!page) return;
  const std::optional<std::string> filled = withWordStatistics(*page, statistics);
  if (!filled) return;
  const std::string newPath = mapPath + ".new";
  {
    ExportFile file(newPath);
    if (!file.isOpen()) return;
    file.write(*filled);
    file.finish();
  }
  if (disk().exists(newPath) && disk().rename(newPath, mapPath) != 0) disk().remove(newPath);
}

}  // namespace coword
