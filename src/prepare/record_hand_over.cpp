/*
 * Tidies each record that a reader hands over, gives it its file's format and its number, then
 * passes it to the taker. Problems are numbered as the record that would come next.
 */
#include "prepare/record_hand_over.h"

#include <algorithm>
#include <utility>

#include "prepare/field_text.h"

namespace coword {

void RecordHandOver::handOn(ExportRecord&& record, std::int64_t line) {
  for (std::string* text : {&record.title, &record.abstract, &record.authors, &record.source,
                            &record.doi, &record.recordId}) {
    makeOneLine(*text);
  }
  for (std::string& keyword : record.keywords) makeOneLine(keyword);
  // Keywords that come out of makeOneLine empty are dropped.
  std::erase_if(record.keywords, [](const std::string& keyword) { return keyword.empty(); });
  record.year = yearOf(record.year);
  record.format = format_;
  // Records are numbered from 1 within each reading, so problem uses records + 1, the number the
  // next record will get.
  record.exportRecord = ++reading_.records;
  record.line = line;
  take_(std::move(record));
}

void RecordHandOver::problem(std::int64_t line, std::string reason) {
  reading_.problems.push_back({line, reading_.records + 1, std::move(reason)});
}

}  // namespace coword
