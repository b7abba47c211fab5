/*
 * Appends one CSV cell to a row, first prefixing "'" to user text a spreadsheet would take for a
 * formula, then quoting the cell when it holds a comma, quote or line end; also prints measures
 * with fixed decimals.
 */
#include "export/csv_field.h"

#include <cstdio>

namespace coword {
namespace {

bool startsLikeAFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

void appendCsvField(std::string& row, std::string_view text, CsvCell cell) {
  std::string guarded;
  if (cell == CsvCell::UsersText && startsLikeAFormula(text)) {
    // The guard comes before the quoting test, so "=a,b" becomes "'=a,b" and is then quoted as a
    // whole.
    guarded = "'";
    guarded += text;
    text = guarded;
  }
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    // Each quote inside is doubled: a"b is written "a""b".
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::string csvDecimal(double value, int decimals) {
  char text[64];
  // "%.*f" takes the decimals from the argument list, so one format serves every precision.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace coword
