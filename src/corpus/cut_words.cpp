/*
 * Warns when a line of the word file is cut at the width of the word list's field. The length
 * checked is that of the prepared line with its blanks removed at both ends.
 */
#include "corpus/cut_words.h"

#include <string>

#include "base/trailing_blanks.h"
#include "base/warnings.h"
#include "corpus/word_file_lines.h"

namespace coword {

void reportCutWord(std::string_view line, std::string_view preparedLine) {
  if (withoutBlanks(preparedLine).size() <= kWordFieldWidth) return;
  // The message shows the line as the user wrote it, next to the stored word it becomes.
  reportWarning("warning: the word \"" + std::string(line) +
                "\" is longer than 40 characters; it is cut and becomes \"" +
                storedWordOf(preparedLine) + "\"");
}

}  // namespace coword
