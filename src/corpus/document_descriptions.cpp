/*
 * Parses documents.csv into the descriptions of the documents, keyed by document number. The CSV
 * is split into rows first. The first row must be exactly the header. Then each data row is
 * checked in order, and the first fault rejects the whole file. readDocumentDescriptions wraps the
 * parse: a missing file gives nothing and no message, while a file that cannot be read or is
 * malformed gives nothing and a warning.
 */
#include "corpus/document_descriptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "base/csv_rows.h"
#include "base/disk.h"
#include "base/warnings.h"

namespace coword {
namespace {

constexpr std::array<std::string_view, 11> kHeader = {
    "document", "file", "year", "title", "authors", "source", "doi", "database", "record_id",
    "export_file", "export_record"};
constexpr std::size_t kDocumentColumn = 0;
constexpr std::size_t kYearColumn = 2;
constexpr std::size_t kTitleColumn = 3;

bool isHeader(const CsvRow& row) {
  // Both ranges are compared whole, so a header with an extra or a missing cell does not match.
  return std::equal(row.begin(), row.end(), kHeader.begin(), kHeader.end());
}

std::optional<std::int64_t> documentNumber(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // This rejects text with anything after the digits ("3x"), a value out of range, and 0 or a
  // negative number. from_chars also takes no leading '+' and no blanks.
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
  return number;
}

bool isYear(std::string_view text) {
  // An empty year is allowed. Otherwise the year must be exactly four ASCII digits, so "99" and
  // "19 9" are rejected.
  return text.empty() ||
         (text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The fault of one data row (row `line` of the file, counting the header as
// 1), or empty when it is well formed.
std::string rowFault(const CsvRow& row, std::size_t line, const DocumentDescriptions& read) {
  const std::string where = "row " + std::to_string(line) + ": ";
  // The number of cells is checked first, which makes the column indexes below safe to use.
  if (row.size() != kHeader.size()) return where + "not " + std::to_string(kHeader.size()) + " cells";
  const std::optional<std::int64_t> document = documentNumber(row[kDocumentColumn]);
  if (!document) return where + "the document is not a number of 1 or more";
  // A number already taken by an earlier row is a fault, whichever cells differ.
  if (read.contains(*document)) return where + "document " + row[kDocumentColumn] + " a second time";
  if (!isYear(row[kYearColumn])) return where + "the year is not four digits";
  return {};
}

}  // namespace

ReadDescriptions documentDescriptionsOf(std::string_view text) {
  const CsvRows parsed = csvRows(text);
  if (parsed.fault) return {std::nullopt, *parsed.fault};
  if (parsed.rows.empty() || !isHeader(parsed.rows.front())) return {std::nullopt, "no header row of its own"};
  DocumentDescriptions read;
  for (std::size_t r = 1; r < parsed.rows.size(); ++r) {
    const CsvRow& row = parsed.rows[r];
    // The header is row 1, so the first data row, r = 1, is reported as row 2.
    if (std::string fault = rowFault(row, r + 1, read); !fault.empty()) return {std::nullopt, fault};
    // The title loses its formula guard, and the year is kept as text.
    read[*documentNumber(row[kDocumentColumn])] =
        DocumentDescription{withoutFormulaGuard(row[kTitleColumn]), row[kYearColumn]};
  }
  return {std::move(read), {}};
}

std::optional<DocumentDescriptions> readDocumentDescriptions(const std::string& path) {
  // A file that is not there is no fault: the documents simply go without their titles, with no
  // warning.
  if (!disk().exists(path)) return std::nullopt;
  std::string text;
  if (readWholeFile(path, text) != 0) {
    reportWarning("warning: " + path + " cannot be read; the documents go without their titles");
    return std::nullopt;
  }
  ReadDescriptions read = documentDescriptionsOf(text);
  if (!read.descriptions) {
    reportWarning("warning: " + path + " is not a table of documents (" + read.fault +
                  "); the documents go without their titles");
  }
  return std::move(read.descriptions);
}

}  // namespace coword
