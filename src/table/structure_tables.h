// Tables that describe tables, and copies of whole tables.
//
// A structure table has the fields FIELD_NAME (C 10), FIELD_TYPE (C 1),
// FIELD_LEN (N 3) and FIELD_DEC (N 3), one record per described field in field
// order. A character field wider than 255 is described as FIELD_LEN = width %
// 256 and FIELD_DEC = width / 256, and a character row with a nonzero FIELD_DEC
// creates a field FIELD_LEN + 256 * FIELD_DEC wide.
//
// File names without extension get ".dbf"; every operation replaces an
// existing file of the name it creates. An operation that needs the current
// area's table raises "Workarea not in use" when the area is empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/work_areas.h"

namespace coword {

// One row of a structure table as it is written; FIELD_DEC stays blank (it
// reads as 0) when `decimals` is empty.
struct StructureRow {
  std::string name;
  char type = 'N';
  int length = 0;
  std::optional<int> decimals;
};

// Creates an empty structure table and leaves it open in the current area.
void createStructureTable(WorkAreas& areas, const std::string& fileName);

// Appends the rows, in their order, to the structure table of the current
// area in one write; the pointer ends on the last of them.
void appendStructureRows(WorkAreas& areas, const std::vector<StructureRow>& rows);

// Sets FIELD_LEN, and FIELD_DEC when given, in every row of the structure
// table of the current area, rows marked deleted included, a block of rows
// to a write; the pointer ends at the end position.
void resizeStructureRows(WorkAreas& areas, int length, std::optional<int> decimals);

// Writes the structure table of the current area's table (nothing when the
// area is empty or the table has no fields); the current area is untouched.
void copyStructureExtended(WorkAreas& areas, const std::string& fileName);

// Creates a table from a structure table (every row, rows marked deleted
// included) and leaves it open in the current area, at its end position. A row
// whose type is not C or N, or a numeric width above 255, raises "Argument
// error" (quitting only); a row with a blank name silently creates nothing.
void createFromStructure(WorkAreas& areas, const std::string& newFileName,
                         const std::string& structureFileName);

// Copies the current area's table, fields and records as bytes, to a new file;
// the current area's pointer ends at its end position.
void copyTable(WorkAreas& areas, const std::string& newFileName);

// Appends every record of the source, opened for reading only (records marked
// deleted included, and marked again), to the current area's table, pairing
// fields by name; values convert as putField converts them. Identical layouts
// are copied as bytes. The pointer ends on the last appended record.
void appendFrom(WorkAreas& areas, const std::string& sourceFileName);

}  // namespace coword
