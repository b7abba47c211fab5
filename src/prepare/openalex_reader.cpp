// OpenAlex's works as JSON: a page of the API (an object whose "results"
// array holds the works), or JSON Lines (one work object a line, as its
// snapshots and bulk downloads give them).
#include <algorithm>

#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/json_array_items.h"
#include "prepare/openalex_work.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

// Where in `text` the parser stopped, as a line counted from `firstLine`.
std::int64_t lineOfError(std::string_view text, std::size_t byte, std::int64_t firstLine) {
  const std::size_t end = std::min(text.size(), byte);
  return firstLine +
         std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
}

void readWork(std::string_view text, std::int64_t line, RecordHandOver& out) {
  ExportRecord record;
  const OpenAlexWorkReading reading = readOpenAlexWork(text, record);
  if (!reading.wellFormed) {
    out.problem(lineOfError(text, reading.errorByte == 0 ? 0 : reading.errorByte - 1, line),
                "not well-formed JSON: the work that starts at line " + std::to_string(line) +
                    " is left out");
    return;
  }
  out.handOn(std::move(record), line);
}

// A line of JSON Lines is a work, or a whole page of works on one line.
void readLine(std::string_view line, std::int64_t number, RecordHandOver& out) {
  const JsonItemScan scan = visitJsonResultItems(
      line, [&](std::string_view item, std::int64_t) { readWork(item, number, out); });
  if (!scan.arrayFound) readWork(line, number, out);
}

// JSON Lines: the first line that is not blank is a whole object by itself.
bool isJsonLines(std::string_view text) {
  TextLines lines(text);
  for (std::string_view line; lines.next(line);) {
    line = trimmedText(line);
    if (line.empty()) continue;
    ExportRecord ignored;
    return line.front() == '{' && readOpenAlexWork(line, ignored).wellFormed;
  }
  return false;
}

}  // namespace

void readOpenAlexJson(std::string_view text, RecordHandOver& out) {
  if (isJsonLines(text)) {
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
      if (!trimmedText(line).empty()) readLine(line, lines.number(), out);
    }
    return;
  }
  const JsonItemScan scan = visitJsonResultItems(
      text, [&](std::string_view item, std::int64_t line) { readWork(item, line, out); });
  if (!scan.arrayFound) out.problem(1, "a JSON object without a \"results\" array of works");
  if (scan.cutShort)
    out.problem(scan.cutShortLine, "the file ends inside the works: it may be cut short");
}

}  // namespace coword
