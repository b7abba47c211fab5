// The document-theme table of a use (document_themes.csv in the count use,
// document_themes_oe.csv in the ratio use): UTF-8, RFC 4180 quoting, LF line
// ends, the header row
//   document,record,theme,name,occurrences,share,dominant
// or, when the run has the documents' descriptions (documents.csv),
//   document,title,year,record,theme,name,occurrences,share,dominant
// and one row per document and theme whose words the document holds, the
// documents ascending and each one's themes in theme order.
//   document     k of text<k>.txt
//   title, year  from documents.csv (empty for a document it does not list)
//   record       the document's record in matrix.dbf, expected.dbf and
//                obsexp.dbf, which leave out the documents without any word
//   theme, name  the theme's number and name, as in themes.csv
//   occurrences  the sum of the document's values of the theme's words, with
//                the analysed table's decimals (counts; ratios with 3)
//   share        occurrences divided by the sum of all the document's
//                values, 4 decimals
//   dominant     "yes" on the row of the document's theme with the most
//                occurrences (the lower theme number among equals), else "no"
// Titles and names come from the user and get the formula guard of
// csv_field.h.
#pragma once

#include <string>
#include <vector>

#include "base/run_documents.h"
#include "export/document_themes.h"
#include "export/export_file.h"

namespace coword {

// What the rows are written with besides each document's values.
struct DocumentThemeNaming {
  const std::vector<std::string>& themeNames;  // theme 1, 2, ...
  int decimals = 0;                            // of the occurrences
  const DocumentDescriptions* descriptions = nullptr;  // none: no title and year columns
};

std::string documentThemesHeader(const DocumentThemeNaming& naming);

// The rows of one document; nothing for a document without themes.
void appendDocumentThemeRows(std::string& table, const DocumentValues& document,
                             const std::vector<DocumentTheme>& themes,
                             const DocumentThemeNaming& naming);

// The table written front to back, one document at a time.
class DocumentThemesFile {
 public:
  DocumentThemesFile(const std::string& path, const DocumentThemeNaming& naming);
  void add(const DocumentValues& document, const std::vector<DocumentTheme>& themes);
  void finish();

 private:
  const DocumentThemeNaming& naming_;
  ExportFile file_;
  std::string rows_;
};

}  // namespace coword
