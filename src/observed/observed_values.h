// The per-cell formulas of the observed/expected analysis, evaluated in
// double precision exactly as the value model evaluates them, so that a cell
// computed here is bit for bit the cell the reference loops compute
// (tests/observed/reference_loops.cpp).
#pragma once

#include <cstdint>

namespace coword {

// Widths and decimals of the observed/expected tables' fields.
inline constexpr int kCellWidth = 12;
inline constexpr int kCellDecimals = 6;
inline constexpr int kMarginWidth = 8;
inline constexpr int kRatioWidth = 11;
inline constexpr int kRatioDecimals = 3;

// The value a cell of width 12 with 6 decimals reads as: exactly what
// fieldToNumber gives for it (both round the decimal text once to the nearest
// double), without its general parsing for the texts the cells hold.
double readStoredCell(const char* text);

// a ÷ b; a zero divisor raises the zero-divisor failure and the handling's
// substitute (0 by default) is the result.
double quotient(double a, double b);

// The expected count R × C ÷ T: the integer product divided by the total.
double expectedValue(std::int64_t rowTotal, std::int64_t columnTotal, std::int64_t grandTotal);

// The base-2 logarithm as ln(x) ÷ ln(2), minus infinity for x <= 0.
double binaryLog(std::int64_t x);

// L(D) − ln(df) ÷ ln(2): two separately computed logarithms, not the
// logarithm of the quotient, so that a word in every document gets exactly 0.
double inverseDocumentFrequency(double binaryLogOfDocuments, std::int64_t documentFrequency);

}  // namespace coword
