// The three files each document k goes through: the user's document, its
// converted copy with CR LF line ends, and its table of normalised lines.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace coword {

// The user's documents, looked up ignoring case (TEXT1.TXT).
inline constexpr char kDocumentPattern[] = "text<k>.txt";

std::string documentFileName(std::int64_t k);   // "text<k>.txt"
std::string convertedCopyName(std::int64_t k);  // "t<k>.txt"
std::string lineTableName(std::int64_t k);      // "text<k>.dbf"

// A document that does not exist is no failure: it counts as empty and the
// screen says nothing. The warning of the run services names the file the
// program looked for: "warning: document text3.txt not found, taken as empty".
void reportMissingDocument(const std::string& fileName);

// Documents the user let go on as empty after their converted copy could not
// be made or written whole: the conversion hands them to the line tables,
// which stay empty for them, so that no copy left by an earlier run is
// counted in their place.
using DocumentsTakenAsEmpty = std::set<std::int64_t>;

// Documents with a line longer than a line table's record, which goes on in
// the next records: the line tables hand them to the counting, which counts
// their lines whole so that a phrase across a record's end still counts.
using DocumentsWithLongLines = std::set<std::int64_t>;

}  // namespace coword
