/*
 * Decodes an export's bytes to UTF-8, finds its format and sends the text to that format's reader.
 * The reader passes its records on through a RecordHandOver built on the caller's taker and the
 * reading being returned.
 */
#include "prepare/export_reading.h"

#include "prepare/export_format_detection.h"
#include "prepare/export_readers.h"
#include "prepare/export_text.h"

namespace coword {
namespace {

// There is one case for each of the seven formats, and each returns its reader's void result.
void readFormat(ExportFormat format, std::string_view text, RecordHandOver& out) {
  switch (format) {
    case ExportFormat::WebOfSciencePlain:
      return readWebOfSciencePlain(text, out);
    case ExportFormat::WebOfScienceTab:
      return readWebOfScienceTab(text, out);
    case ExportFormat::ScopusCsv:
      return readScopusCsv(text, out);
    case ExportFormat::Ris:
      return readRis(text, out);
    case ExportFormat::PubMed:
      return readPubMed(text, out);
    case ExportFormat::BibTex:
      return readBibTex(text, out);
    case ExportFormat::OpenAlexJson:
      return readOpenAlexJson(text, out);
  }
}

}  // namespace

ExportReading readExport(std::string_view bytes, const RecordTaker& take) {
  ExportReading reading;
  ExportText decoded = decodeExport(bytes);
  // Decoding problems are moved in before the reader runs.
  reading.problems = std::move(decoded.problems);
  // The view points into `decoded` or into `bytes`, so both must live until the reader below
  // returns.
  const std::string_view text = decoded.text();
  reading.format = exportFormatOf(text);
  if (!reading.format) {
    reading.refusal = refusalOf(text);
    // An unknown format returns with the refusal set and no record handed on.
    return reading;
  }
  RecordHandOver out(*reading.format, take, reading);
  readFormat(*reading.format, text, out);
  return reading;
}

}  // namespace coword
