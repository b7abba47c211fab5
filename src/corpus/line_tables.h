// Text preparation: every document becomes a table of normalised lines, in
// two passes that the run places around the word list preparation.
#pragma once

#include <cstdint>

#include "corpus/document_files.h"
#include "table/work_areas.h"

namespace coword {

// Copies every document 1 .. lastDocument to its converted copy "t<k>.txt";
// returns the documents the user let go on as empty.
DocumentsTakenAsEmpty convertDocuments(std::int64_t lastDocument);

// Makes the line table "text<k>.dbf" (one character field LINE of width 1360,
// from the structure table "wftemp1.dbf") of every document from its
// converted copy, one prepared (line_preparation.h) and normalised line per
// record; a line longer than the field goes on in the next record(s), each
// ending after its last blank. The documents taken as empty get an empty
// table. The last line table stays open in work area 1. Returns the
// documents with a line that went on.
DocumentsWithLongLines prepareLineTables(std::int64_t lastDocument,
                                         const DocumentsTakenAsEmpty& empty);

// The structure table "wftemp1.dbf" emptied and given the one row from which
// every line table is made: "line", "c", 80, 5, a character field of 1360.
// It is left open in work area 1.
void describeLineTables(WorkAreas& db);

}  // namespace coword
