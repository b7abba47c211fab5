// Records of a numeric table held in memory, for the one-pass sums and for the
// loops they must agree with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "similarity/document_sums.h"

namespace coword::testing {

// Fields V1..Vn of one width and decimals; cells given as their text, which
// is right-aligned in the field.
class MemoryTable : public RecordSource {
 public:
  MemoryTable(std::size_t columns, int width, int decimals) {
    std::size_t offset = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      std::string name = "V";
      name += std::to_string(c + 1);
      fields_.push_back({name, FieldType::Numeric, width, decimals, static_cast<int>(offset)});
      offset += static_cast<std::size_t>(width);
    }
    recordLength_ = offset;
  }

  void addRecord(const std::vector<std::string>& cells) {
    std::string record(recordLength_, ' ');
    for (std::size_t c = 0; c < cells.size() && c < fields_.size(); ++c) {
      const std::string& text = cells[c];
      const auto width = static_cast<std::size_t>(fields_[c].width);
      const std::size_t at =
          static_cast<std::size_t>(fields_[c].offset) + width - std::min(width, text.size());
      record.replace(at, std::min(width, text.size()), text.substr(0, width));
    }
    records_.push_back(std::move(record));
  }

  const std::vector<Field>& fields() const { return fields_; }
  std::size_t recordCount() const { return records_.size(); }
  std::string_view cell(std::size_t record, std::size_t column) const {
    const Field& f = fields_[column];
    return std::string_view(records_[record])
        .substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
  }

  void rewind() override { next_ = 0; }
  bool next(std::string_view& record) override {
    if (next_ >= records_.size()) return false;
    record = records_[next_++];
    return true;
  }

 private:
  std::vector<Field> fields_;
  std::size_t recordLength_ = 1;
  std::vector<std::string> records_;
  std::size_t next_ = 0;
};

}  // namespace coword::testing
