// The SPSS syntax that labels every word variable with its word, written
// through the alternate file of the report channel:
//
//   Variable labels / v1        'NETWORK                                 '/ ... / .
//
// Each label line is the VARNAME and WORD fields as stored (10 + 40
// characters, blank-padded) between the apostrophes and the "'/", 53 in all.
#pragma once

#include <string>

namespace coword {

// Closes every table, writes the file from "words" and closes it (without an
// end-of-file byte); leaves alternate off, console echo on, "words" open.
void writeLabelFile(const std::string& fileName);

}  // namespace coword
