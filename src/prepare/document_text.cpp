#include "prepare/document_text.h"

#include <string_view>
#include <vector>


namespace coword {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The zero-width space (U+200B) separates words without showing a blank;
// the analysis would drop it and join the words.
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// The length of the blank at `at`: a blank, tab or line end, or a zero-width
// space; 0 when none starts there.
std::size_t blankAt(const std::string& text, std::size_t at) {
  if (isBlank(text[at])) return 1;
  if (text[at] != kZeroWidthSpace.front()) return 0;
  return std::string_view(text).substr(at).starts_with(kZeroWidthSpace) ? kZeroWidthSpace.size() : 0;
}

// The field with each run of blanks, tabs, line ends and zero-width spaces
// made one blank: a phrase of the word list, which the analysis looks for
// between single blanks, then matches however the export broke or padded
// its lines.
std::string withSingleBlanks(const std::string& field) {
  std::string line;
  line.reserve(field.size());
  bool gap = false;
  for (std::size_t at = 0; at < field.size();) {
    if (const std::size_t blank = blankAt(field, at)) {
      gap = true;
      at += blank;
      continue;
    }
    if (gap && !line.empty()) line.push_back(' ');
    gap = false;
    line.push_back(field[at++]);
  }
  return line;
}

void appendLine(std::string& text, const std::string& field, const Thesaurus& thesaurus) {
  const std::string line = withSingleBlanks(field);
  if (line.empty()) return;
  text += thesaurus.empty() ? line : thesaurus.applyTo(line);
  text += "\r\n";
}

std::string keywordLine(const std::vector<std::string>& keywords) {
  std::string line;
  for (const std::string& keyword : keywords) {
    if (keyword.empty()) continue;
    if (!line.empty()) line += "; ";
    line += keyword;
  }
  return line;
}

}  // namespace

std::string documentTextOf(const ExportRecord& record, const DocumentFields& fields,
                           const Thesaurus& thesaurus) {
  std::string text;
  if (fields.title) appendLine(text, record.title, thesaurus);
  if (fields.abstract) appendLine(text, record.abstract, thesaurus);
  if (fields.keywords) appendLine(text, keywordLine(record.keywords), thesaurus);
  return text;
}

}  // namespace coword
