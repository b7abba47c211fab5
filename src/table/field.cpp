#include "table/field.h"

#include <cctype>

#include "base/trailing_blanks.h"

namespace coword {

std::string storedFieldName(std::string_view name) {
  std::string stored(withoutBlanks(name));
  for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stored;
}

bool sameFieldName(std::string_view name, std::string_view stored) {
  return storedFieldName(name) == stored;
}

}  // namespace coword
