// An order of a table's records by a key: the upper case of one field, compared
// byte by byte as unsigned values, equal keys in record-number order. Every
// record has an entry, records marked deleted included. The order is kept in
// memory and written to an index file that nothing reads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/table.h"

namespace coword {

class SortedIndex {
 public:
  // `keyText` is the key expression recorded in the file, e.g. "upper(word)".
  SortedIndex(std::string path, int keyField, std::string keyText);

  // Computes the order over every record of the table and writes the file.
  // Raises "Create error" (TABLES/1006, retry, default); false after a default.
  bool build(Table& table);

  // Record numbers in index order; 0 when there is none.
  std::uint32_t first() const { return order_.empty() ? 0 : order_.front(); }
  std::uint32_t last() const { return order_.empty() ? 0 : order_.back(); }
  std::uint32_t next(std::uint32_t recordNumber) const;
  const std::vector<std::uint32_t>& order() const { return order_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int keyField_;
  std::string keyText_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> positionOf_;  // by record number
};

}  // namespace coword
