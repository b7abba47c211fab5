/*
 * Gives each export format the name documents.csv shows in its database column; both Web of
 * Science formats share one name.
 */
#include "prepare/export_record.h"

namespace coword {

const char* databaseName(ExportFormat format) {
  switch (format) {
    case ExportFormat::WebOfSciencePlain:
    case ExportFormat::WebOfScienceTab:
      return "Web of Science";
    case ExportFormat::ScopusCsv:
      return "Scopus";
    case ExportFormat::Ris:
      return "RIS";
    case ExportFormat::PubMed:
      return "PubMed";
    case ExportFormat::BibTex:
      return "BibTeX";
    case ExportFormat::OpenAlexJson:
      return "OpenAlex";
  }
  // Reached only for a value that is none of the enum's members.
  return "";
}

}  // namespace coword
