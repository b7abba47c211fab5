/*
 * Joins the items with ", " between them; no items give an empty string.
 */
#include "base/comma_list.h"

namespace coword {

std::string commaList(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) {
    if (!list.empty()) list += ", ";
    list += item;
  }
  return list;
}

}  // namespace coword
