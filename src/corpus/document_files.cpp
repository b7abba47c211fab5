#include "corpus/document_files.h"

#include <set>

#include "base/number.h"
#include "base/warnings.h"

namespace coword {
namespace {

std::set<std::int64_t>& documentsTakenAsEmpty() {
  static std::set<std::int64_t> documents;
  return documents;
}

std::string numberedName(const char* prefix, std::int64_t k, const char* extension) {
  std::string name = prefix;
  name += trimmedText(k);
  name += extension;
  return name;
}

}  // namespace

std::string documentFileName(std::int64_t k) {
  return numberedName("text", k, ".txt");
}
std::string convertedCopyName(std::int64_t k) {
  return numberedName("t", k, ".txt");
}
std::string lineTableName(std::int64_t k) {
  return numberedName("text", k, ".dbf");
}

void reportMissingDocument(const std::string& fileName) {
  reportWarning("warning: document " + fileName + " not found, taken as empty");
}

void forgetDocumentsTakenAsEmpty() { documentsTakenAsEmpty().clear(); }
void takeDocumentAsEmpty(std::int64_t k) { documentsTakenAsEmpty().insert(k); }
bool documentTakenAsEmpty(std::int64_t k) { return documentsTakenAsEmpty().contains(k); }

}  // namespace coword
