// The files corpus preparation makes in the working folder, by the names the
// preparation uses: the word list with its structure table and index, each
// document's converted copy and line table, and the occurrence matrix with
// its structure table.
#pragma once

#include <vector>

#include "base/file_catalogue.h"

namespace coword {

inline constexpr char kWordListStructure[] = "wftemp1.dbf";  // also the line tables'
inline constexpr char kWordListTable[] = "words.dbf";
inline constexpr char kWordIndexFile[] = "word.ntx";
inline constexpr char kConvertedCopyPattern[] = "t<k>.txt";
inline constexpr char kLineTablePattern[] = "text<k>.dbf";
inline constexpr char kMatrixStructure[] = "temp.dbf";
inline constexpr char kOccurrenceMatrix[] = "matrix.dbf";

std::vector<RunFile> corpusFiles();

}  // namespace coword
