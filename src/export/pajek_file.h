// The cosine table as a Pajek network file, written through the print file of
// the report channel: "*Vertices N", one vertex line per word with its label
// and a size factor ln(T) from the word's column sum T, "*Matrix ", and one
// value row per record. Each line follows its CR LF; no line break ends the
// file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/number.h"

namespace coword {

// Opens the cosine table in work area 1 and the analysed table in work area 2
// and leaves them open, printing off and console echo as it was; the file
// stays the channel's print file. A word's T is the column sum of the analysed
// table's field named by its VARNAME: `columnSums` holds them in field order,
// summed over every record in record order.
void writePajekFile(const std::string& cosineTable, const std::string& fileName,
                    const std::string& analysedTable, const std::vector<Number>& columnSums);

// One vertex line: `1 "Network" 0.0 0.0 0.0  x_fact 2.302585 y_fact 2.302585`.
std::string vertexLine(std::int64_t recordNumber, std::string_view label, const Number& columnSum);

}  // namespace coword
