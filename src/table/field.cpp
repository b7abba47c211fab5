#include "table/field.h"

#include <cctype>

namespace coword {

std::string storedFieldName(std::string_view name) {
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = name.find_last_not_of(' ');
  std::string stored(name.substr(first, last - first + 1));
  for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stored;
}

bool sameFieldName(std::string_view name, std::string_view stored) {
  return storedFieldName(name) == stored;
}

}  // namespace coword
