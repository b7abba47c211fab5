/*
 * Walks the text once, byte by byte, counting bracket depth and lines without a JSON parser.
 * Strings are skipped whole, escapes included, so brackets inside them don't count. A string at
 * depth 1 is remembered as the last key, and a colon after "results" arms the next '[' at depth 2
 * as the array. Each '{' one level inside the array starts an item, and its matching '}' hands the
 * item's text and starting line to `visit`. A text that ends inside an item or inside the array is
 * reported as cut short.
 */
#include "prepare/json_array_items.h"

namespace coword {

JsonItemScan visitJsonResultItems(std::string_view text, const JsonItemVisit& visit) {
  JsonItemScan scan;
  constexpr std::size_t kNone = std::string_view::npos;
  int depth = 0;
  int arrayDepth = -1;  // the depth inside the array, once it is open
  std::int64_t line = 1;
  std::size_t keyStart = kNone, keyEnd = kNone;  // the last string at the outer level
  bool resultsNext = false;                      // "results": was just read
  std::size_t itemStart = kNone;
  std::int64_t itemLine = 0;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A text that is itself an array has its items at depth 2, the same as a "results" array, so
  // arrayDepth is 1 before the loop's ++depth for that '['.
  if (first != kNone && text[first] == '[') arrayDepth = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    switch (c) {
      case '\n':
        ++line;
        break;
      case '"': {
        const std::size_t start = at;
        // Skipping the byte after a backslash keeps an escaped quote from ending the string.
        while (++at < text.size() && text[at] != '"') {
          if (text[at] == '\\') ++at;
        }
        if (depth == 1) {
          keyStart = start + 1;
          keyEnd = at;
        }
        break;
      }
      case ':':
        resultsNext = depth == 1 && keyStart != kNone &&
                      text.substr(keyStart, keyEnd - keyStart) == "results";
        break;
      case '[':
      case '{':
        ++depth;
        if (c == '[' && resultsNext && depth == 2) arrayDepth = 2;
        if (c == '{' && depth == arrayDepth + 1 && arrayDepth > 0) {
          itemStart = at;
          itemLine = line;
        }
        resultsNext = false;
        break;
      case ']':
      case '}':
        if (c == '}' && depth == arrayDepth + 1 && itemStart != kNone) {
          visit(text.substr(itemStart, at + 1 - itemStart), itemLine);
          itemStart = kNone;
        }
        if (c == ']' && depth == arrayDepth) {
          scan.arrayFound = true;
          arrayDepth = -1;
        }
        --depth;
        break;
      default:
        break;
    }
  }
  // arrayFound is set too, since an unclosed array or item means an array was there.
  if (itemStart != kNone || arrayDepth > 0) {
    scan.arrayFound = true;
    scan.cutShort = true;
    scan.cutShortLine = itemStart != kNone ? itemLine : line;
  }
  return scan;
}

}  // namespace coword
