// Web of Science's plain text: "FN" and "VR" header lines, then records from
// "PT" to "ER", each line a two-letter tag, a blank and the value, or three
// blanks and the next line of the tag before. "EF" ends the file.
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/record_in_progress.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

// Titles, abstracts and sources wrap onto continuation lines; authors and
// keywords give one item (or a ";" list) a line.
void addLine(RecordInProgress& open, std::string_view tag, std::string_view value) {
  ExportRecord& record = open.record;
  if (tag == "TI") {
    appendJoined(record.title, value);
  } else if (tag == "AB") {
    appendJoined(record.abstract, value);
  } else if (tag == "SO") {
    appendJoined(record.source, value);
  } else if (tag == "DE") {
    appendItems(record.keywords, value, ';');
  } else if (tag == "ID") {
    appendItems(open.addedKeywords, value, ';');
  } else if (tag == "AU") {
    appendListItem(record.authors, value);
  } else if (tag == "PY") {
    record.year = trimmedText(value);
  } else if (tag == "DI") {
    appendJoined(record.doi, value);
  } else if (tag == "UT") {
    appendJoined(record.recordId, value);
  }
}

}  // namespace

void readWebOfSciencePlain(std::string_view text, RecordHandOver& out) {
  TextLines lines(text);
  RecordInProgress open;
  std::string_view tag;
  for (std::string_view line; lines.next(line);) {
    const bool continues = line.starts_with("   ");
    if (!continues) tag = line.substr(0, 2);  // a line too short for a tag ends the one before
    const std::string_view value = line.size() > 3 ? line.substr(3) : std::string_view();
    if (continues || (tag != "PT" && tag != "ER" && tag != "EF")) {
      if (open.open) addLine(open, tag, value);
      continue;
    }
    if (open.open && tag == "PT") {
      out.problem(open.line, "record without ER before the next PT: read as it stands");
    }
    if (open.open) open.handOn(out);
    if (tag == "EF") return;
    if (tag == "PT") open.start(lines.number());
  }
  if (open.open) {
    out.problem(open.line,
                "the last record has no ER: the file may be cut short; read as it stands");
    open.handOn(out);
  }
}

}  // namespace coword
