// A working directory of its own for a test that runs stage steps on table
// files, with the occurrence matrix and the word list written in, and a
// failure handling that answers as a user who always goes on would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/stage_settings_of_tables.h"
#include "support/scratch_directory.h"
#include "table/overflowed_cells.h"

namespace coword::testing {

// A scratch directory whose work areas are closed before it is removed.
class WorkingDirectory : public ScratchDirectory {
 public:
  ~WorkingDirectory();
};

// Writes "matrix.dbf" (fields V1.. N(7,0), one record per row) and "words.dbf"
// (WORD C 40, VARNAME C 10: word k is "WORDk", variable "vk").
// Returns the counts too wide for their fields (ten million and more).
OverflowedCells writeCorpusTables(const std::vector<std::vector<std::int64_t>>& counts, int words);

// The fields of every record of a table file, as text.
std::vector<std::vector<std::string>> readTable(const std::string& fileName);

}  // namespace coword::testing
