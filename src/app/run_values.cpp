#include "app/run_values.h"

#include <cmath>
#include <limits>

namespace coword {

std::string deriveWordFileName(std::string_view answer) {
  std::string name(answer);
  if (name.find_first_not_of(' ') == std::string::npos) name = "words";
  // The extension is the file name's own: a full stop in a directory part
  // ("../corpus/words") is none.
  const std::size_t nameStart = name.rfind('/') + 1;  // 0 without a directory part
  const std::size_t stop = name.rfind('.');
  if (stop == std::string::npos || stop < nameStart) return name + ".txt";
  return name.substr(0, stop + 1) + "txt";
}

Number deriveDocumentCount(std::string_view answer) {
  return parseNumber(answer);
}

std::int64_t lastDocument(const Number& documentCount) {
  if (documentCount.isInteger()) return std::max<std::int64_t>(documentCount.integerValue(), 0);
  const double value = std::floor(documentCount.realValue());
  if (!(value >= 1.0)) return 0;  // also NaN
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
  if (value >= static_cast<double>(kLargest)) return kLargest;
  return static_cast<std::int64_t>(value);
}

}  // namespace coword
