// The same work exported twice (from two databases, or in two overlapping
// batches) must make one document. Two records are the same work when their
// DOIs agree (ignoring case and the resolver in front of it), or, when the
// later one has no DOI, when their titles agree letter for letter (ignoring
// case, blanks and punctuation) and their years too.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "prepare/export_record.h"

namespace coword {

// "10.1000/xyz" for "https://doi.org/10.1000/XYZ", "doi:10.1000/xyz" and the
// like; empty when the record gives none.
std::string doiKey(std::string_view doi);
// The title's letters and digits in lower case, words apart by one blank,
// and the year; empty when the title has no letter or digit.
std::string titleKey(std::string_view title, std::string_view year);

class DuplicateRecords {
 public:
  // Whether the record is a work seen before; if not, it is remembered.
  bool seenBefore(const ExportRecord& record);

 private:
  std::unordered_set<std::string> dois_;
  std::unordered_set<std::string> titles_;
};

}  // namespace coword
