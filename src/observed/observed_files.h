// The files the observed/expected analysis makes in the working folder: its
// tables, the copy of the word list while its statistics fields are added, and
// the structure table its tables are created from.
#pragma once

#include <vector>

#include "base/file_catalogue.h"

namespace coword {

inline constexpr char kChisqTable[] = "chisq.dbf";
inline constexpr char kDifferenceTable[] = "obs_exp.dbf";  // observed minus expected
inline constexpr char kExpectedTable[] = "expected.dbf";
inline constexpr char kRatioTable[] = "obsexp.dbf";
inline constexpr char kTfidfTable[] = "tfidf.dbf";
inline constexpr char kWordListCopy[] = "words2.dbf";
inline constexpr char kStageStructure[] = "temp.dbf";

std::vector<RunFile> observedFiles();

}  // namespace coword
