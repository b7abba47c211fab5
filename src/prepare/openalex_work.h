// One OpenAlex work object read into a record. The parser's events are taken
// as they come and only the fields the record needs are kept: a work holds
// many more (concepts, references, locations) that would otherwise each be
// built as a value and thrown away.
#pragma once

#include <cstddef>
#include <string_view>

#include "prepare/export_record.h"

namespace coword {

struct OpenAlexWorkReading {
  bool wellFormed = true;
  std::size_t errorByte = 0;  // where the JSON stops being well-formed
};

// The fields: display_name (or title), the abstract put back together from
// abstract_inverted_index, keywords (objects with display_name, or strings),
// publication_year, doi, id, authorships[].author.display_name and
// primary_location.source.display_name; null is empty.
OpenAlexWorkReading readOpenAlexWork(std::string_view json, ExportRecord& record);

}  // namespace coword
