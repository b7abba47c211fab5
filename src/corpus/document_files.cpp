/*
 * Builds the names of the three files for document k by putting the number into the <k> of each
 * pattern. It also words the warning given for a document that is missing.
 */
#include "corpus/document_files.h"

#include "base/number.h"
#include "base/warnings.h"
#include "corpus/corpus_files.h"

namespace coword {
namespace {

// The name a numbered pattern ("t<k>.txt") gives document k.
std::string numberedName(std::string_view pattern, std::int64_t k) {
  std::string name(pattern);
  // Only the first placeholder is replaced. For example, "t<k>.txt" with k = 3 becomes "t3.txt",
  // as the header's names show.
  name.replace(name.find(kDocumentNumber), kDocumentNumber.size(), trimmedText(k));
  return name;
}

}  // namespace

std::string documentFileName(std::int64_t k) {
  return numberedName(kDocumentPattern, k);
}
std::string convertedCopyName(std::int64_t k) {
  return numberedName(kConvertedCopyPattern, k);
}
std::string lineTableName(std::int64_t k) {
  return numberedName(kLineTablePattern, k);
}

void reportMissingDocument(const std::string& fileName) {
  // The warning names the file as the program asked for it, not a name found by ignoring case.
  reportWarning("warning: document " + fileName + " not found, taken as empty");
}

}  // namespace coword
