// Small table chores the observed/expected steps share: deleting a file that
// may not exist, deriving the structure table "temp" from a table with its
// fields re-sized, and walking a table's records in blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace coword {

class Table;

// Deletes a file of the working directory; a missing file is no failure.
void deleteIfExists(const std::string& fileName);

// Writes the structure table of the current area's table to "temp.dbf", opens
// it in the current area in place of that table and sets FIELD_LEN (and
// FIELD_DEC when given) in every record.
void writeResizedStructure(int width, std::optional<int> decimals);

// Selects the area, opens the table there and returns it; an empty area
// raises "Workarea not in use" (WorkAreas::tableFor).
Table* openInArea(int area, const std::string& fileName);

// Collects formatted records and appends them to a table in large writes.
class RecordAppender {
 public:
  RecordAppender(Table& table, std::size_t recordLength);
  RecordAppender(const RecordAppender&) = delete;
  RecordAppender& operator=(const RecordAppender&) = delete;

  // Room for the next record (recordLength bytes), written by the caller.
  char* next();
  // Appends the records collected so far; call it before the table is used
  // otherwise and at the end (records not flushed are not written).
  void flush();

 private:
  Table& table_;
  std::size_t recordLength_;
  std::size_t capacity_;
  std::size_t count_ = 0;
  std::vector<char> buffer_;
};

}  // namespace coword
