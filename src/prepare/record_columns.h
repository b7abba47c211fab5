// The record of a delimited export's row: each field from the column its
// header names. Scopus's CSV and Web of Science's tab-delimited export differ
// only in those names.
#pragma once

#include <string_view>
#include <vector>

#include "prepare/export_record.h"
#include "prepare/field_text.h"
#include "prepare/header_columns.h"

namespace coword {

// The header's name of each field's column.
struct RecordColumnNames {
  std::string_view title, abstract, authorKeywords, addedKeywords, year, authors, source, doi,
      recordId;
};

class RecordColumns {
 public:
  template <typename Cell>
  RecordColumns(const std::vector<Cell>& header, const RecordColumnNames& names)
      : title_(columnOf(header, names.title)),
        abstract_(columnOf(header, names.abstract)),
        authorKeywords_(columnOf(header, names.authorKeywords)),
        addedKeywords_(columnOf(header, names.addedKeywords)),
        year_(columnOf(header, names.year)),
        authors_(columnOf(header, names.authors)),
        source_(columnOf(header, names.source)),
        doi_(columnOf(header, names.doi)),
        recordId_(columnOf(header, names.recordId)) {}

  // Keywords are ";" lists, the author's own first.
  template <typename Cell>
  ExportRecord recordOf(const std::vector<Cell>& row) const {
    ExportRecord record;
    record.title = cellOf(row, title_);
    record.abstract = cellOf(row, abstract_);
    appendItems(record.keywords, cellOf(row, authorKeywords_), ';');
    appendItems(record.keywords, cellOf(row, addedKeywords_), ';');
    record.year = cellOf(row, year_);
    record.authors = cellOf(row, authors_);
    record.source = cellOf(row, source_);
    record.doi = cellOf(row, doi_);
    record.recordId = cellOf(row, recordId_);
    return record;
  }

 private:
  int title_, abstract_, authorKeywords_, addedKeywords_, year_, authors_, source_, doi_, recordId_;
};

}  // namespace coword
