// Table files for tests, written through the store: fields declared, records
// given as their field texts (numeric ones right-aligned, character ones
// left-aligned, each cut to its field).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/table.h"

namespace coword::testing {

// The little-endian numbers of a table file's header.
inline std::uint32_t little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

inline std::uint32_t little16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes.at(at)) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
}

inline void writeTable(const std::string& path, const std::vector<FieldSpec>& specs,
                       const std::vector<std::vector<std::string>>& records) {
  std::unique_ptr<Table> table = Table::create(path, specs);
  if (!table) throw std::runtime_error("cannot create " + path);
  for (const std::vector<std::string>& cells : records) {
    std::string bytes(table->recordLength(), ' ');
    for (std::size_t i = 0; i < cells.size() && i < table->fields().size(); ++i) {
      const Field& field = table->fields()[i];
      const auto width = static_cast<std::size_t>(field.width);
      const std::string text = cells[i].substr(0, width);
      const std::size_t at =
          static_cast<std::size_t>(field.offset) + (field.isNumeric() ? width - text.size() : 0);
      bytes.replace(at, text.size(), text);
    }
    table->appendRecord(bytes.data());
  }
  table->close();
}

// Numeric fields V1..Vn of one width and decimals.
inline std::vector<FieldSpec> wordFields(std::size_t count, int width, int decimals) {
  std::vector<FieldSpec> specs;
  for (std::size_t i = 1; i <= count; ++i) {
    std::string name = "V";
    name += std::to_string(i);
    specs.push_back({name, FieldType::Numeric, width, decimals});
  }
  return specs;
}

// The word list "words.dbf": WORD (C 40) and VARNAME (C 10) "v1", "v2", ...
inline void writeWordList(const std::vector<std::string>& words) {
  std::vector<std::vector<std::string>> records;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string variable = "v";
    variable += std::to_string(i + 1);
    records.push_back({words[i], variable});
  }
  writeTable("words.dbf",
             {{"WORD", FieldType::Character, 40, 0}, {"VARNAME", FieldType::Character, 10, 0}},
             records);
}

// The stored text of every field of every record, read back from the file
// (nothing when it cannot be opened).
inline std::vector<std::vector<std::string>> storedTexts(const std::string& path) {
  std::vector<std::vector<std::string>> texts;
  std::unique_ptr<Table> table = Table::open(path);
  if (!table) return texts;
  for (std::uint32_t r = 1; r <= table->recordCount(); ++r) {
    table->goTo(r);
    texts.emplace_back();
    for (int f = 0; f < table->fieldCount(); ++f) texts.back().emplace_back(table->text(f));
  }
  return texts;
}

// Why the table file at `path` would not look whole to another program: its
// header's record count and lengths must account for every byte up to the
// end mark. Empty when it is whole. Reads the bytes itself, not through the
// store, so that the store's own view is what gets checked.
inline std::string wholeTableProblem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 33) return path + ": " + std::to_string(bytes.size()) + " bytes, shorter than a header";
  const std::uint64_t records = little32(bytes, 4);
  const std::uint64_t header = little16(bytes, 8);
  const std::uint64_t recordLength = little16(bytes, 10);
  const std::uint64_t expected = header + records * recordLength + 1;
  if (bytes.size() != expected) {
    return path + ": " + std::to_string(records) + " records of " + std::to_string(recordLength) +
           " bytes after a " + std::to_string(header) + "-byte header make " + std::to_string(expected) +
           " bytes, the file has " + std::to_string(bytes.size());
  }
  if (bytes.back() != '\x1a') return path + ": no end mark";
  return {};
}

// The problem of every table file (".dbf") in the folder that would not look
// whole to another program (wholeTableProblem); empty when all are whole.
// What is not a regular file (a link to a device, say) is not read.
inline std::vector<std::string> tableProblemsIn(const std::string& folder) {
  std::vector<std::string> problems;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dbf" || !entry.is_regular_file()) continue;
    std::string problem = wholeTableProblem(entry.path().string());
    if (!problem.empty()) problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace coword::testing
