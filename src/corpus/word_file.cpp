#include "corpus/word_file.h"

#include "corpus/case_insensitive_name.h"
#include "corpus/line_end_conversion.h"
#include "table/text_transfer.h"

namespace coword {

std::optional<std::string> readWordFile(const std::string& wordFileName) {
  std::optional<std::string> text = readImportSource(existingFileName(wordFileName));
  if (text) *text = convertedLineEnds(*text);
  return text;
}

}  // namespace coword
