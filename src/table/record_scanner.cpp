/*
 * Serves records out of a block filled by readRecords, and refills it once next_ passes the
 * block's last record.
 */
#include "table/record_scanner.h"

#include <algorithm>

namespace coword {

RecordScanner::RecordScanner(Table& table, std::size_t blockBytes)
    : table_(table), perBlock_(std::max<std::size_t>(1, blockBytes / table.recordLength())) {}

const char* RecordScanner::next() {
  if (next_ >= blockFirst_ + blockCount_) {
    blockFirst_ = next_;
    blockCount_ = table_.readRecords(next_, perBlock_, block_);
    if (blockCount_ == 0) return nullptr;
  }
  const char* record = block_.data() + (next_ - blockFirst_) * table_.recordLength();
  ++next_;
  return record;
}

}  // namespace coword
