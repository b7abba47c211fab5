// Reading an export in a test: every record it hands on kept, with the
// reading's outcome, and the project's fixture exports by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prepare/export_reading.h"
#include "support/file_bytes.h"

namespace coword::testing {

struct ReadExport {
  ExportReading reading;
  std::vector<ExportRecord> records;
};

inline ReadExport readAllOf(std::string_view bytes) {
  ReadExport read;
  read.reading =
      readExport(bytes, [&](ExportRecord&& record) { read.records.push_back(std::move(record)); });
  return read;
}

inline std::string fixturePath(const std::string& name) {
  return std::string(COWORD_SOURCE_DIR) + "/tests/prepare/fixtures/" + name;
}

inline ReadExport readFixture(const std::string& name) {
  return readAllOf(fileBytes(fixturePath(name)));
}

}  // namespace coword::testing
