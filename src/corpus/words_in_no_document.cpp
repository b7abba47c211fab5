#include "corpus/words_in_no_document.h"

#include <memory>
#include <string_view>
#include <vector>

#include "base/disk.h"
#include "base/trailing_blanks.h"
#include "corpus/corpus_files.h"
#include "table/record_scanner.h"
#include "table/table.h"

namespace coword {

WordList wordsInNoDocument(const WordList& words) {
  if (!disk().exists(kOccurrenceMatrix)) return {};
  const std::unique_ptr<Table> matrix = Table::open(kOccurrenceMatrix, TableAccess::ReadOnly);
  if (!matrix) return {};
  const std::vector<Field>& fields = matrix->fields();
  std::vector<bool> occurs(fields.size(), false);
  RecordScanner records(*matrix);
  while (const char* record = records.next()) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (occurs[f]) continue;
      const std::string_view cell(record + fields[f].offset, static_cast<std::size_t>(fields[f].width));
      occurs[f] = withoutBlanks(cell) != "0";
    }
  }
  WordList absent;
  for (std::size_t f = 0; f < fields.size() && f < words.size(); ++f) {
    if (!occurs[f]) absent.push_back(words[f]);
  }
  return absent;
}

}  // namespace coword
