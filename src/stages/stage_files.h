// The files the two stages make in the working folder: every table and file of
// both uses of the similarity procedure, the count use's map as it is rewritten
// with the word statistics, and the structure table the result tables are
// created from.
#pragma once

#include <vector>

#include "base/file_catalogue.h"

namespace coword {

inline constexpr char kResultStructure[] = "temp.dbf";

std::vector<RunFile> stageFiles();

}  // namespace coword
