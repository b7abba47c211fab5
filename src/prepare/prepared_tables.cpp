/*
 * Builds the text of the documents table, the terms table and the word list as strings. Text taken
 * from records is appended as UsersText and text the code makes itself as Ours, and appendCsvField
 * handles the quoting of each.
 */
#include "prepare/prepared_tables.h"

#include "export/csv_field.h"

namespace coword {

std::string documentsTableHeader() {
  return "document,file,year,title,authors,source,doi,database,record_id,export_file,"
         "export_record\n";
}

std::string documentsTableRow(std::int64_t document, const ExportRecord& record,
                              const std::string& exportFile) {
  std::string row = std::to_string(document);
  const auto cell = [&row](std::string_view text, CsvCell kind) {
    row += ',';
    appendCsvField(row, text, kind);
  };
  // The file name is built here by concatenation: document 7 gives "text7.txt".
  cell("text" + std::to_string(document) + ".txt", CsvCell::Ours);
  cell(record.year, CsvCell::UsersText);
  cell(record.title, CsvCell::UsersText);
  cell(record.authors, CsvCell::UsersText);
  cell(record.source, CsvCell::UsersText);
  cell(record.doi, CsvCell::UsersText);
  cell(databaseName(record.format), CsvCell::Ours);
  cell(record.recordId, CsvCell::UsersText);
  cell(exportFile, CsvCell::UsersText);
  cell(std::to_string(record.exportRecord), CsvCell::Ours);
  row += '\n';
  return row;
}

std::string termsTable(const TermSuggestion& suggestion) {
  std::string table = "term,documents,occurrences,relevance,kept,reason\n";
  for (const TermCandidate& candidate : suggestion.candidates) {
    appendCsvField(table, candidate.term, CsvCell::UsersText);
    table += ',' + std::to_string(candidate.documents);
    table += ',' + std::to_string(candidate.occurrences);
    // The relevance is written with four decimals, as csvDecimal(x, 4).
    table += ',' + csvDecimal(candidate.relevance, 4);
    // Writing ",yes," or ",no," here also places the comma that comes before the reason.
    table += candidate.kept ? ",yes," : ",no,";
    appendCsvField(table, candidate.reason, CsvCell::Ours);
    table += '\n';
  }
  return table;
}

std::string suggestedWordList(const TermSuggestion& suggestion) {
  std::string list;
  for (const TermCandidate& candidate : suggestion.candidates) {
    if (!candidate.kept) continue;
    list += candidate.term;
    // This list ends its lines with CR LF, unlike the two tables.
    list += "\r\n";
  }
  return list;
}

}  // namespace coword
