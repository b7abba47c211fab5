// One bibliographic record as an export file gives it, in the fields that
// `coword prepare` takes: the text it turns into a document, and what
// documents.csv tells of it. Every text is UTF-8 as exported (continuation
// lines joined with one blank, the format's own escapes undone), without the
// blanks around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace coword {

// The source of a record, as documents.csv names it in its "database" column.
enum class ExportFormat {
  WebOfSciencePlain,
  WebOfScienceTab,
  ScopusCsv,
  Ris,
  PubMed,
  BibTex,
  OpenAlexJson,
};

// "Web of Science", "Scopus", "RIS", "PubMed", "BibTeX" or "OpenAlex".
const char* databaseName(ExportFormat format);

struct ExportRecord {
  std::string title;
  std::string abstract;
  // Each keyword on its own, author keywords first, then those the database
  // added (Keywords Plus, index keywords, MeSH headings), in export order.
  std::vector<std::string> keywords;
  std::string year;     // four digits, or empty when the record gives none
  std::string authors;  // as exported, several joined with "; "
  std::string source;   // journal, book or proceedings
  std::string doi;      // as exported (a resolver prefix may stand before it)
  std::string recordId; // the database's own key: UT, EID, PMID, OpenAlex id, ...
  ExportFormat format = ExportFormat::Ris;
  std::int64_t exportRecord = 0;  // 1 for the first record of its file
  std::int64_t line = 0;          // the file's line where the record starts (1-based)
};

}  // namespace coword
