// Reads a table's records front to back in large blocks: one read per block,
// not one per record. The table's pointer does not move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/table.h"

namespace coword {

class RecordScanner {
 public:
  explicit RecordScanner(Table& table, std::size_t blockBytes = 1 << 20);

  // The next record's bytes (the table's recordLength of them), or null after
  // the last record. Valid until the next call.
  const char* next();
  // The number of the record next() returned last.
  std::uint32_t recordNumber() const { return next_ - 1; }

 private:
  Table& table_;
  std::size_t perBlock_;
  std::vector<char> block_;
  std::uint32_t blockFirst_ = 1;  // record number of the block's first record
  std::size_t blockCount_ = 0;
  std::uint32_t next_ = 1;        // record number next() returns
};

}  // namespace coword
