// The co-occurrence table as a DL file in full-matrix format with labels, for
// network-analysis software, written through the print file of the report
// channel:
//
//   DL / N=3 / FORMAT = FULLMATRIX DIAGONAL PRESENT / LABELS: / one label per
//   word / DATA: / one value row per record / an empty line
//
// each line after its CR LF, so the file starts with CR LF and ends with one.
#pragma once

#include <string>

#include "table/overflowed_cells.h"

namespace coword {

// Expects every table closed; leaves the co-occurrence table open in the
// current area, printing off and console echo off. `kept`: the table's values
// too wide for their fields, which the file shows.
void writeDlFile(const std::string& cooccurrenceTable, const std::string& fileName,
                 const OverflowedCells& kept = {});

}  // namespace coword
