/*
 * Formats each document's ratio record by copying a prepared all-zero row, then overwriting only
 * the cells whose count is nonzero or whose divisor is zero. Expected rows are parsed through a
 * cache keyed by the row total's text and checked against their full bytes, so repeated rows skip
 * readStoredCell. Overflows collect in a member vector that the next format call clears, so
 * callers use the returned list before formatting again.
 */
#include "observed/ratio_table.h"

#include <cassert>
#include <cstring>
#include <string_view>

#include "base/number.h"
#include "base/same_bytes.h"
#include "observed/observed_values.h"

namespace coword {
namespace {

constexpr std::size_t kCell = kCellWidth;
constexpr std::size_t kRatioCell = kRatioWidth;
// Distinct rows kept; a corpus with more distinct row totals parses the rest.
constexpr std::size_t kRowsKept = 4096;

std::size_t index(int i) { return static_cast<std::size_t>(i); }

// Rounds to 3 decimals and writes 11 characters; false when the value does not fit.
bool storeRatio(double value, char* out) {
  return numberToField(Number::real(value, kRatioDecimals), kRatioWidth, kRatioDecimals, out);
}

}  // namespace

RatioTable::RatioTable(int words, int countWidth)
    : words_(words), countWidth_(countWidth), zeroCount_(index(countWidth), ' ') {
  // Right-aligned zero: a count width of 4 gives "   0", which is compared byte for byte.
  zeroCount_.back() = '0';
  char cell[kRatioCell];
  // The zero-ratio cell is built once and repeated for each word, so every record starts as a row
  // of zeros.
  storeRatio(0.0, cell);
  for (int w = 0; w < words; ++w) zeroCountCells_.append(cell, kRatioCell);
}

// Example: 3 words give 1 + 3 × 11 = 34 bytes.
std::size_t RatioTable::recordLength() const { return 1 + index(words_) * kRatioCell; }

const RatioTable::ExpectedRow& RatioTable::expectedRow(const char* expectedFields) {
  const std::size_t cells = index(words_) * kCell;
  const std::string_view bytes(expectedFields, cells + kMarginWidth);
  // The key is the 8-character row total that follows the words × 12 cell bytes.
  std::string total(expectedFields + cells, kMarginWidth);
  auto found = rowsByTotal_.find(total);
  // A total already keyed is reused only when all bytes match; a mismatch is reparsed into the
  // same entry.
  if (found != rowsByTotal_.end() && found->second.bytes == bytes) return found->second;
  if (found == rowsByTotal_.end()) {
    // Once 4096 totals are kept, the whole map is dropped and refilled; this bounds memory but may
    // invalidate the reference returned by an earlier call.
    if (rowsByTotal_.size() >= kRowsKept) rowsByTotal_.clear();
    found = rowsByTotal_.emplace(std::move(total), ExpectedRow{}).first;
  }
  ExpectedRow& row = found->second;
  row.bytes.assign(bytes);
  row.value.resize(index(words_));
  for (std::size_t w = 0; w < index(words_); ++w) {
    row.value[w] = readStoredCell(bytes.data() + w * kCell);
  }
  return row;
}

const std::vector<RatioTable::Overflow>& RatioTable::format(const char* countFields,
                                                           const char* expectedFields, char* out,
                                                           std::uint32_t record,
                                                           const OverflowedCells& keptCounts,
                                                           const OverflowedCells& keptExpected) {
  overflows_.clear();
  const ExpectedRow& expected = expectedRow(expectedFields);
  // Kept lookups are skipped unless the record has any kept cell, sparing a search per word.
  const bool countsKept = !keptCounts.empty() && keptCounts.anyInRecord(record);
  const bool expectedKept = !keptExpected.empty() && keptExpected.anyInRecord(record);
  out[0] = ' ';
  char* cells = out + 1;
  std::memcpy(cells, zeroCountCells_.data(), zeroCountCells_.size());
  const std::size_t width = index(countWidth_);
  for (std::size_t w = 0; w < index(words_); ++w) {
    const char* countText = countFields + w * width;
    const Number* keptDivisor = expectedKept ? keptExpected.find(record, w) : nullptr;
    // A kept expected value replaces the stored cell's value, whose text could not hold it.
    const double divisor = keptDivisor != nullptr ? keptDivisor->toDouble() : expected.value[w];
    const bool zeroCount = sameBytes(countText, zeroCount_.data(), width);
    // 0 ÷ E is 0 and already in place, unless E is 0, which is a zero divisor.
    if (zeroCount && divisor != 0.0) continue;
    const Number* keptCount = countsKept ? keptCounts.find(record, w) : nullptr;
    const double count =
        keptCount != nullptr
            ? keptCount->toDouble()
            : fieldToNumber(std::string_view(countText, width), countWidth_, 0).toDouble();
    // Example: a count of 3 over an expected 1.5 gives 2.000; a zero divisor goes through
    // quotient's failure handling.
    const double ratio = quotient(count, divisor);
    // Overflows are listed in field order, each with its word and unrounded ratio.
    if (!storeRatio(ratio, cells + w * kRatioCell)) overflows_.push_back({static_cast<int>(w), ratio});
  }
  return overflows_;
}

}  // namespace coword
