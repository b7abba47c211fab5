// The bytes of an export file as UTF-8 text: a byte order mark dropped,
// UTF-16 (LE or BE) converted, and every line that is not UTF-8 read as
// Windows-1252. The readers of the formats see nothing but UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prepare/export_reading.h"

namespace coword {

// A big file in a single-byte code page would otherwise give a problem for
// every line: past this many, one line counts the rest.
inline constexpr std::size_t kReportedSingleByteLines = 20;

struct ExportText {
  bool converted = false;
  std::string converted_text;           // when the bytes were not UTF-8 as they stand
  std::string_view unchanged;           // the bytes given, without a BOM, otherwise
  std::vector<ExportProblem> problems;  // the lines read as Windows-1252

  std::string_view text() const { return converted ? std::string_view(converted_text) : unchanged; }
};

ExportText decodeExport(std::string_view bytes);

}  // namespace coword
