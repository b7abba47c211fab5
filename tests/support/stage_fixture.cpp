/*
 * Writes the occurrence matrix and word list tables a stage test starts from, and reads any table
 * back as text; WorkingDirectory makes sure tables are closed before its folder goes.
 * writeCorpusTables writes each row's counts as fixed seven-character fields and returns the
 * counts that would not fit.
 */
#include "support/stage_fixture.h"

#include "table/table.h"
#include "table/work_areas.h"

namespace coword::testing {
namespace {

std::string numbered(const char* prefix, std::uint64_t n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

}  // namespace

// The base destructor, which leaves and removes the folder, runs after this body, so every table
// is closed before its files are deleted.
WorkingDirectory::~WorkingDirectory() { workAreas().closeAllAreas(); }

OverflowedCells writeCorpusTables(const std::vector<std::vector<std::int64_t>>& counts, int words) {
  std::vector<FieldSpec> fields;
  for (int w = 1; w <= words; ++w) fields.push_back({numbered("V", static_cast<std::uint64_t>(w)), FieldType::Numeric, 7, 0});
  auto matrix = Table::create("matrix.dbf", fields);
  OverflowedCells kept;
  for (const auto& row : counts) {
    // The leading blank is the record's deletion flag, so field k starts at byte 1 + 7k.
    std::string record = " ";
    for (std::int64_t count : row) {
      std::string field(7, ' ');
      if (!numberToField(Number::integer(count), 7, 0, field.data())) {
        // A count too wide for seven characters is kept by record number (the one appendRecord is
        // about to give) and zero-based column: the third count of a row sees record size 15, so
        // (15 - 1) / 7 = 2.
        kept.keep(matrix->recordCount() + 1, (record.size() - 1) / 7, Number::integer(count));
      }
      record += field;
    }
    matrix->appendRecord(record.data());
  }
  matrix->close();
  auto list = Table::create("words.dbf", {{"WORD", FieldType::Character, 40, 0},
                                          {"VARNAME", FieldType::Character, 10, 0}});
  for (int w = 1; w <= words; ++w) {
    list->appendBlank();
    list->setText(0, numbered("WORD", static_cast<std::uint64_t>(w)));
    list->setText(1, numbered("v", static_cast<std::uint64_t>(w)));
  }
  list->close();
  return kept;
}

std::vector<std::vector<std::string>> readTable(const std::string& fileName) {
  std::vector<std::vector<std::string>> records;
  auto table = Table::open(fileName);
  if (!table) return records;
  // Records are numbered from 1.
  for (std::uint32_t k = 1; k <= table->recordCount(); ++k) {
    table->goTo(k);
    std::vector<std::string> fields;
    for (int f = 0; f < table->fieldCount(); ++f) fields.emplace_back(table->text(f));
    records.push_back(fields);
  }
  table->close();
  return records;
}

}  // namespace coword::testing
