// The two tables a prepare leaves beside the documents, both UTF-8 with LF
// line ends and RFC 4180 quoting, the user's text guarded against formulas
// (export/csv_field.h):
//
// documents.csv, one row per document in document order:
//   document,file,year,title,authors,source,doi,database,record_id,export_file,export_record
// terms.csv, one row per candidate term, the kept ones first, best first:
//   term,documents,occurrences,relevance,kept,reason
// with relevance to 4 decimals and kept "yes" or "no".
#pragma once

#include <cstdint>
#include <string>

#include "prepare/export_record.h"
#include "prepare/term_suggestion.h"

namespace coword {

std::string documentsTableHeader();
std::string documentsTableRow(std::int64_t document, const ExportRecord& record,
                              const std::string& exportFile);

std::string termsTable(const TermSuggestion& suggestion);
// words.txt: the kept terms one a line (CR LF), best first.
std::string suggestedWordList(const TermSuggestion& suggestion);

}  // namespace coword
