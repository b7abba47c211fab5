#include "observed/observed_values.h"

#include <string_view>

#include "base/number.h"

namespace coword {

double readStoredCell(const char* text) {
  constexpr int kPoint = kCellWidth - kCellDecimals - 1;
  auto general = [text] {
    return fieldToNumber(std::string_view(text, kCellWidth), kCellWidth, kCellDecimals).toDouble();
  };
  if (text[kPoint] != '.') return general();
  int i = 0;
  while (i < kPoint && text[i] == ' ') ++i;
  const bool negative = i < kPoint && text[i] == '-';
  if (negative) ++i;
  std::int64_t scaled = 0;
  for (; i < kCellWidth; ++i) {
    if (i == kPoint) continue;
    const char c = text[i];
    if (c < '0' || c > '9') return general();
    scaled = scaled * 10 + (c - '0');
  }
  // An exact integer divided by an exact power of ten rounds once, as the
  // decimal text does when read.
  const double value = static_cast<double>(scaled) / 1e6;
  return negative ? -value : value;
}

double quotient(double a, double b) {
  if (b != 0.0) return a / b;
  return (Number::real(a, decimalsSetting()) / Number::real(b, decimalsSetting())).toDouble();
}

double expectedValue(std::int64_t rowTotal, std::int64_t columnTotal, std::int64_t grandTotal) {
  if (grandTotal != 0) {
    // The integer product is exact (it may leave 64 bits) and rounds once.
    const double product = static_cast<double>(static_cast<__int128>(rowTotal) * columnTotal);
    return product / static_cast<double>(grandTotal);
  }
  return (Number::integer(rowTotal) * Number::integer(columnTotal) / Number::integer(grandTotal))
      .toDouble();
}

// Computed once per word, so the value model does the work and no shortcut can
// drift from it.
double binaryLog(std::int64_t x) {
  return (naturalLog(Number::integer(x)) / naturalLog(Number::integer(2))).toDouble();
}

double inverseDocumentFrequency(double binaryLogOfDocuments, std::int64_t documentFrequency) {
  return binaryLogOfDocuments - binaryLog(documentFrequency);
}

}  // namespace coword
