/*
 * Strips a header cell down to the bare column name that columnOf compares.
 */
#include "prepare/header_columns.h"

namespace coword {

std::string_view headerNameOf(std::string_view cell) {
  std::string_view name = trimmedText(cell);
  if (name.starts_with("\xEF\xBB\xBF")) name.remove_prefix(3);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  // The byte order mark is looked for both outside and inside the quotes, since a first cell may
  // carry it either way.
  if (name.starts_with("\xEF\xBB\xBF")) name.remove_prefix(3);
  return trimmedText(name);
}

}  // namespace coword
