/*
 * Checks how appendCsvField writes one cell into a row. Text containing commas, quotes or carriage
 * returns is quoted, with inner quotes doubled. User text that begins with =, @, +, -, a tab or a
 * carriage return gets an apostrophe in front, while the program's own cells are written as given.
 */
#include "export/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace coword {
namespace {

TEST(CsvField, QuotesWhatNeedsItAndGuardsTheUsersFormulas) {
  const struct {
    const char* text;
    CsvCell cell;
    const char* field;
  } cases[] = {
      {"network", CsvCell::UsersText, "network"},
      {"R&d, \"lab\"", CsvCell::UsersText, "\"R&d, \"\"lab\"\"\""},
      {"=HYPERLINK(\"http://x\")", CsvCell::UsersText, "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"@SUM(1)", CsvCell::UsersText, "'@SUM(1)"},
      {"+science", CsvCell::UsersText, "'+science"},
      {"-network", CsvCell::UsersText, "'-network"},
      {"\tcell", CsvCell::UsersText, "'\tcell"},
      {"\rcell", CsvCell::UsersText, "\"'\rcell\""},
      {"a=b", CsvCell::UsersText, "a=b"},  // only a leading sign makes a formula
      {"", CsvCell::UsersText, ""},
      {"-0.5000", CsvCell::Ours, "-0.5000"},  // the program's own numbers stay numbers
  };
  // Each case starts from an empty row, so only the field itself is compared.
  for (const auto& c : cases) {
    std::string row;
    appendCsvField(row, c.text, c.cell);
    EXPECT_EQ(row, c.field) << c.text;
  }
}

}  // namespace
}  // namespace coword
