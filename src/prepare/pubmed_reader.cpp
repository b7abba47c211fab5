// PubMed's MEDLINE format (.nbib): records from "PMID- " on, apart by blank
// lines; each line a tag of up to four letters padded with blanks to four,
// "- " and the value, or six blanks and the next line of the field before.
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/record_in_progress.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

bool isTagLine(std::string_view line) {
  return line.size() >= 5 && line[4] == '-' && (line.size() == 5 || line[5] == ' ') &&
         line[0] != ' ';
}

std::string_view tagOf(std::string_view line) {
  std::string_view tag = line.substr(0, 4);
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  return tag;
}

// "Stroke/*therapy" and "*Thrombectomy": the heading, without the subheading
// and without the star that marks a major topic.
std::string_view meshHeadingOf(std::string_view value) {
  std::string_view heading = trimmedText(value.substr(0, value.find('/')));
  while (!heading.empty() && heading.front() == '*') heading.remove_prefix(1);
  while (!heading.empty() && heading.back() == '*') heading.remove_suffix(1);
  return heading;
}

// "10.1161/STROKEAHA.118.021126 [doi]" in LID or AID; other identifiers
// ([pii], [pmc]) are not the DOI.
void takeDoi(ExportRecord& record, std::string_view value) {
  value = trimmedText(value);
  constexpr std::string_view kDoiMark = "[doi]";
  if (!record.doi.empty() || !value.ends_with(kDoiMark)) return;
  record.doi = trimmedText(value.substr(0, value.size() - kDoiMark.size()));
}

// Where a continuation line goes: the texts that wrap.
std::string* wrappingField(std::string_view tag, ExportRecord& record) {
  if (tag == "TI") return &record.title;
  if (tag == "AB") return &record.abstract;
  if (tag == "JT") return &record.source;
  return nullptr;
}

void addField(RecordInProgress& open, std::string_view tag, std::string_view value) {
  ExportRecord& record = open.record;
  if (std::string* text = wrappingField(tag, record)) {
    appendJoined(*text, value);
  } else if (tag == "OT") {
    appendJoined(record.keywords.emplace_back(), value);
  } else if (tag == "MH") {
    appendJoined(open.addedKeywords.emplace_back(), meshHeadingOf(value));
  } else if (tag == "AU") {
    appendListItem(record.authors, value);
  } else if (tag == "DP") {
    record.year = trimmedText(value);
  } else if (tag == "LID" || tag == "AID") {
    takeDoi(record, value);
  } else if (tag == "PMID") {
    record.recordId = trimmedText(value);
  }
}

}  // namespace

void readPubMed(std::string_view text, RecordHandOver& out) {
  TextLines lines(text);
  RecordInProgress open;
  std::string_view tag;
  for (std::string_view line; lines.next(line);) {
    if (trimmedText(line).empty()) {
      if (open.open) open.handOn(out);
      continue;
    }
    if (!isTagLine(line)) {
      if (!open.open) continue;
      if (std::string* field = wrappingField(tag, open.record)) {
        appendJoined(*field, line);
      } else if (tag == "OT" && !open.record.keywords.empty()) {
        appendJoined(open.record.keywords.back(), line);
      }
      continue;
    }
    tag = tagOf(line);
    const std::string_view value = line.size() > 6 ? line.substr(6) : std::string_view();
    if (tag == "PMID") {
      if (open.open) open.handOn(out);
      open.start(lines.number());
    }
    if (open.open) addField(open, tag, value);
  }
  if (open.open) open.handOn(out);
}

}  // namespace coword
