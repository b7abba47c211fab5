// One cell of a comma-separated file as spreadsheets, R and Python read it.
//
// A cell in quotes, its quotes doubled, where it holds a comma, a quote or a
// line end. A cell that comes from the user's text and begins with "=", "+",
// "-", "@", a tab or a CR is a formula to a spreadsheet, which would run it
// (=HYPERLINK(...) sends the sheet's contents away): such a cell gets a
// leading "'", which spreadsheets show as text.
#pragma once

#include <string>
#include <string_view>

namespace coword {

enum class CsvCell { Ours, UsersText };

void appendCsvField(std::string& row, std::string_view text, CsvCell cell);

// A measure as a cell: fixed decimals, "0.5000" for 0.5 with 4.
std::string csvDecimal(double value, int decimals);

}  // namespace coword
