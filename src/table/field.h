// A field of a table: what a caller declares (FieldSpec) and where the field
// sits inside a record (Field).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

enum class FieldType : char { Character = 'C', Numeric = 'N' };

struct FieldSpec {
  std::string name;  // stored upper-cased and stripped of blanks
  FieldType type = FieldType::Character;
  int width = 0;     // characters; a character field may be up to 65 535 wide
  int decimals = 0;  // numeric fields only
};

struct Field {
  std::string name;
  FieldType type = FieldType::Character;
  int width = 0;
  int decimals = 0;
  int offset = 0;  // from the start of the record; byte 0 is the deletion mark

  bool isNumeric() const { return type == FieldType::Numeric; }
};

// The name as it is stored: upper case, without leading and trailing blanks.
std::string storedFieldName(std::string_view name);

// Case-insensitive comparison of a name as the caller wrote it with a stored one.
bool sameFieldName(std::string_view name, std::string_view stored);

// Each field's text of 0 as the table stores it (empty for a character
// field): most cells of the sparse document tables hold it, and comparing
// their bytes with it is far cheaper than reading their value.
std::vector<std::string> zeroTexts(const std::vector<Field>& fields);

}  // namespace coword
