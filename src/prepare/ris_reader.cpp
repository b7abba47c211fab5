// RIS: records from "TY  - " to "ER  - ", each line a two-character tag, two
// blanks, a hyphen, a blank and the value. A line without a tag goes on the
// value of the line before.
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/record_in_progress.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

bool isTagCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "ER  -" ends a record with or without its trailing blank.
bool isTagLine(std::string_view line) {
  return line.size() >= 5 && isTagCharacter(line[0]) && isTagCharacter(line[1]) &&
         line.substr(2, 3) == "  -" && (line.size() == 5 || line[5] == ' ');
}

// The fields that several tags may give, the preferred first.
struct Candidates {
  std::string year[3];      // PY, Y1, DA
  std::string source[3];    // JF, T2, JO
  std::string recordId[2];  // ID, AN
};

// The field a tag fills, or null for a tag that is not read.
std::string* fieldOf(std::string_view tag, RecordInProgress& open, Candidates& candidates) {
  ExportRecord& record = open.record;
  if (tag == "TI" || tag == "T1") return &record.title;
  if (tag == "AB" || tag == "N2") return &record.abstract;
  if (tag == "DO") return &record.doi;
  if (tag == "PY") return &candidates.year[0];
  if (tag == "Y1") return &candidates.year[1];
  if (tag == "DA") return &candidates.year[2];
  if (tag == "JF") return &candidates.source[0];
  if (tag == "T2") return &candidates.source[1];
  if (tag == "JO") return &candidates.source[2];
  if (tag == "ID") return &candidates.recordId[0];
  if (tag == "AN") return &candidates.recordId[1];
  return nullptr;
}

template <std::size_t N>
std::string firstOf(std::string (&candidates)[N], bool (*usable)(const std::string&)) {
  for (std::string& candidate : candidates) {
    if (usable(candidate)) return std::move(candidate);
  }
  return {};
}

void finishCandidates(ExportRecord& record, Candidates& candidates) {
  record.year =
      firstOf(candidates.year, [](const std::string& date) { return !yearOf(date).empty(); });
  record.source = firstOf(candidates.source, [](const std::string& name) { return !name.empty(); });
  record.recordId = firstOf(candidates.recordId, [](const std::string& id) { return !id.empty(); });
}

}  // namespace

void readRis(std::string_view text, RecordHandOver& out) {
  TextLines lines(text);
  RecordInProgress open;
  Candidates candidates;
  std::string_view tag;
  bool keywordLine = false;
  const auto handOn = [&] {
    finishCandidates(open.record, candidates);
    open.handOn(out);
  };
  for (std::string_view line; lines.next(line);) {
    if (!isTagLine(line)) {
      // A continuation: a keyword goes on, a text gets its next line.
      if (!open.open || tag.empty()) continue;
      if (keywordLine) {
        appendJoined(open.record.keywords.back(), line);
      } else if (std::string* field = fieldOf(tag, open, candidates)) {
        appendJoined(*field, line);
      }
      continue;
    }
    tag = line.substr(0, 2);
    const std::string_view value = line.size() > 6 ? line.substr(6) : std::string_view();
    keywordLine = false;
    if (tag == "TY") {
      if (open.open)
        out.problem(open.line, "record without ER before the next TY: read as it stands");
      if (open.open) handOn();
      open.start(lines.number());
      candidates = Candidates();
    } else if (!open.open) {
      continue;
    } else if (tag == "ER") {
      handOn();
    } else if (tag == "KW") {
      const std::size_t before = open.record.keywords.size();
      appendItems(open.record.keywords, value, ';');
      keywordLine = open.record.keywords.size() > before;
    } else if (tag == "AU" || tag == "A1") {
      appendListItem(open.record.authors, value);
    } else if (std::string* field = fieldOf(tag, open, candidates)) {
      appendJoined(*field, value);
    }
  }
  if (open.open) {
    out.problem(open.line,
                "the last record has no ER: the file may be cut short; read as it stands");
    handOn();
  }
}

}  // namespace coword
