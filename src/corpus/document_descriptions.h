// The descriptions of a prepared corpus's documents, documents.csv: UTF-8,
// RFC 4180, the header row
//   document,file,year,title,authors,source,doi,database,record_id,export_file,export_record
// and one row per document, whose "document" is k of text<k>.txt and whose
// year is four digits or empty. Cells of the user's text that a spreadsheet
// would take for a formula carry a leading "'", which reading takes off.
//
// The run only reads the file, once at its top; it is a help to the files
// that lead back to the documents, never a condition of the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/run_documents.h"

namespace coword {

inline constexpr char kDocumentDescriptionsFile[] = "documents.csv";

// The descriptions in the text of a documents.csv; none, with the reason,
// when the text is not one.
struct ReadDescriptions {
  std::optional<DocumentDescriptions> descriptions;
  std::string fault;
};
ReadDescriptions documentDescriptionsOf(std::string_view text);

// The descriptions of the file at `path`; none when it does not exist or
// cannot be read, and none with a warning naming the fault when it is
// malformed.
std::optional<DocumentDescriptions> readDocumentDescriptions(const std::string& path);

}  // namespace coword
