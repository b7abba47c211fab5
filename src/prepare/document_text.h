// What a record becomes as a document text<k>.txt: its title on the first
// line, its abstract on the next and, when asked for, its keywords on the
// next, each line ending in CR LF, blanks inside it single; a field the
// record lacks gives no line.
// The thesaurus is applied to every line, so the analysis counts merged
// variants as one term.
#pragma once

#include <string>

#include "prepare/export_record.h"
#include "prepare/thesaurus.h"

namespace coword {

struct DocumentFields {
  bool title = true;
  bool abstract = true;
  bool keywords = false;
};

// Empty when the fields taken are all empty: the record makes no document.
std::string documentTextOf(const ExportRecord& record, const DocumentFields& fields,
                           const Thesaurus& thesaurus);

}  // namespace coword
