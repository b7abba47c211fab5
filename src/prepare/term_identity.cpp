/*
 * Both functions prepare the spelling with a fresh LinePreparation, as its word file line would
 * be, then take its stored word or measure its width.
 */
#include "prepare/term_identity.h"

#include "base/trailing_blanks.h"
#include "corpus/line_preparation.h"
#include "corpus/word_file_lines.h"

namespace coword {

std::string analysisWordOf(std::string_view spelling) {
  LinePreparation preparation;
  return storedWordOf(preparation.prepared(spelling));
}

bool isCutByWordField(std::string_view spelling) {
  LinePreparation preparation;
  return withoutLeadingBlanks(preparation.prepared(spelling)).size() > kWordFieldWidth;
}

}  // namespace coword
