// The works of an OpenAlex page, one at a time: the elements of the "results"
// array of the page object (or of an array that is the whole text), found by
// their brackets without parsing the rest, so that a page of any size is
// parsed one work at a time, and a syntax error costs only its own work.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace coword {

using JsonItemVisit = std::function<void(std::string_view item, std::int64_t line)>;

struct JsonItemScan {
  bool arrayFound = false;        // a "results" array (or a whole-text array) was there
  bool cutShort = false;          // the text ended inside it
  std::int64_t cutShortLine = 0;  // where the element cut short began
};

// Hands each object of the array to `visit`, with the line it starts on.
JsonItemScan visitJsonResultItems(std::string_view text, const JsonItemVisit& visit);

}  // namespace coword
