// Reading one export file: its format found from its content, then each of
// its records handed on in file order. Nothing here opens a file or prints;
// the caller gives the bytes and reports the problems.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prepare/export_record.h"

namespace coword {

// Something read past or mended, with where it is (0 when not known).
struct ExportProblem {
  std::int64_t line = 0;
  std::int64_t record = 0;
  std::string reason;
};

struct ExportReading {
  // None when the content is no format this program reads; `refusal` then
  // says so and shows what the first lines looked like.
  std::optional<ExportFormat> format;
  std::string refusal;
  std::int64_t records = 0;  // handed on
  // Lines that were not UTF-8 and were read as Windows-1252, malformed
  // records skipped, and the like.
  std::vector<ExportProblem> problems;
};

using RecordTaker = std::function<void(ExportRecord&&)>;

// Reads the whole content of one export file (a BOM, UTF-16 LE or BE, and
// CR LF line ends are all taken) and hands each record to `take`.
ExportReading readExport(std::string_view bytes, const RecordTaker& take);

}  // namespace coword
