/*
 * Removes files, derives a resized structure table that replaces the current one in its area,
 * opens tables in chosen areas, and batches formatted records so they reach a table in writes of
 * about a megabyte. RecordAppender hands out slots in one buffer and appends them all at once,
 * either when the buffer is full or when flush() is called.
 */
#include "observed/stage_tables.h"

#include <algorithm>

#include "base/console.h"
#include "base/disk.h"
#include "base/number.h"
#include "observed/observed_files.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword {
namespace {

// About this many bytes per block read or append.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// A 300-byte record gives 1048576 / 300 = 3495 records per block. A zero length counts as one
// byte, and a record longer than a megabyte still gets one slot.
std::size_t recordsPerBlock(std::size_t recordLength) {
  return std::max<std::size_t>(1, kBlockBytes / std::max<std::size_t>(recordLength, 1));
}

}  // namespace

void deleteIfExists(const std::string& fileName) { disk().remove(fileName); }

void writeResizedStructure(int width, std::optional<int> decimals) {
  WorkAreas& db = workAreas();
  deleteIfExists(kStageStructure);
  copyStructureExtended(db, kStageStructure);
  db.openTable(kStageStructure);
  resizeStructureRows(db, width, decimals);
}

Table* openInArea(int area, const std::string& fileName) {
  WorkAreas& db = workAreas();
  db.selectArea(area);
  db.openTable(fileName);
  return db.tableFor("goTop");
}

RecordAppender::RecordAppender(Table& table, std::size_t recordLength)
    : table_(table), recordLength_(recordLength), capacity_(recordsPerBlock(recordLength)) {
  buffer_.resize(capacity_ * recordLength_);
}

char* RecordAppender::next() {
  if (count_ == capacity_) flush();
  return buffer_.data() + (count_++) * recordLength_;
}

void RecordAppender::flush() {
  if (count_ > 0) table_.appendRecords(buffer_.data(), count_);
  count_ = 0;
}

}  // namespace coword
