// Text preparation: every document becomes a table of normalised lines, in
// two passes that the run places around the word list preparation.
#pragma once

#include <cstdint>

namespace coword {

// Copies every document 1 .. lastDocument to its converted copy "t<k>.txt".
void convertDocuments(std::int64_t lastDocument);

// Makes the line table "text<k>.dbf" (one character field LINE of width 1360,
// from the structure table "wftemp1.dbf") of every document from its
// converted copy, one normalised line per record. The last line table stays
// open in work area 1.
void prepareLineTables(std::int64_t lastDocument);

}  // namespace coword
