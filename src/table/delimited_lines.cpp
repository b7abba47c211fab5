/*
 * The constructor precomputes, for each field, the stored text of 0, its delimited form, a blank
 * number's delimited form and the most bytes the cell becomes, and sums these into the longest
 * line. lineOf writes cells through put into a line of that length, or appends them one by one
 * when the record has kept overflowed values.
 */
#include "table/delimited_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/same_bytes.h"
#include "table/store_failures.h"

namespace coword {
namespace {

// The delimited text of a blank number: 0 with the field's decimals.
std::string blankNumberText(const Field& field) {
  // With 3 decimals the string starts as five '0's, then byte 1 becomes the point: "0.000".
  if (field.decimals <= 0) return "0";
  std::string text(2 + static_cast<std::size_t>(field.decimals), '0');
  text[1] = '.';
  return text;
}


// Copies the n bytes at `from` to `out`: a cell's few bytes in two
// overlapping loads and stores rather than a call to memcpy, forty million
// times at 20,000 documents.
inline void copyFew(char* out, const char* from, std::size_t n) {
  const auto copyOverlapping = [&](auto word) {
    constexpr std::size_t size = sizeof word;
    decltype(word) last;
    std::memcpy(&word, from, size);
    std::memcpy(&last, from + n - size, size);
    std::memcpy(out, &word, size);
    std::memcpy(out + n - size, &last, size);
  };
  // For 8 to 16 bytes, two 8-byte words cover the cell and overlap in the middle: n = 10 copies
  // bytes 0..7 and 2..9. Both loads come before the stores, and 4 to 7 bytes work the same way
  // with 4-byte words.
  if (n >= 8 && n <= 16) {
    copyOverlapping(std::uint64_t{});
  } else if (n >= 4 && n < 8) {
    copyOverlapping(std::uint32_t{});
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) out[i] = from[i];
  } else {
    std::memcpy(out, from, n);
  }
}

}  // namespace

DelimitedLines::DelimitedLines(const std::vector<Field>& fields) {
  const std::vector<std::string> zeroes = zeroTexts(fields);
  longestLine_ = fields.size() + 2;  // the commas (one too many) and CR LF
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const std::string& zero = zeroes[i];
    std::string blank = blankNumberText(field);
    const std::size_t width = static_cast<std::size_t>(field.width);
    // A blank number becomes blankText, which can be longer than the field: width 4 with 3
    // decimals gives "0.000", five bytes.
    const std::size_t longest = field.isNumeric() ? std::max(width, blank.size()) : width + 2;  // quoted
    // A pointer into `fields` is kept, so that vector must outlive this object and must not
    // reallocate. The min stops an empty or all-blank zero from passing npos to substr.
    columns_.push_back({&field, zero, zero.substr(std::min(zero.find_first_not_of(' '), zero.size())),
                        std::move(blank), longest});
    longestLine_ += longest;
  }
}

char* DelimitedLines::put(const Column& column, const char* record, char* out) const {
  const Field& field = *column.field;
  const char* bytes = record + field.offset;
  const char* end = bytes + field.width;
  if (!field.isNumeric()) {
    while (end > bytes && end[-1] == ' ') --end;
    *out++ = '"';
    std::memcpy(out, bytes, static_cast<std::size_t>(end - bytes));
    out += end - bytes;
    *out++ = '"';
    return out;
  }
  const std::string* whole = nullptr;
  // Only a field that 0 fits has a storedZero; a 7-wide field holding "      0" matches it and
  // becomes "0".
  if (!column.storedZero.empty() && sameBytes(bytes, column.storedZero.data(), column.storedZero.size())) {
    whole = &column.zeroText;
  } else {
    while (bytes < end && *bytes == ' ') ++bytes;
    if (bytes == end) whole = &column.blankText;
  }
  if (whole != nullptr) {
    copyFew(out, whole->data(), whole->size());
    return out + whole->size();
  }
  copyFew(out, bytes, static_cast<std::size_t>(end - bytes));
  return out + (end - bytes);
}

void DelimitedLines::lineOf(const char* record, std::uint32_t recordNumber, const OverflowedCells& kept,
                            std::string& line) const {
  if (!kept.empty() && kept.anyInRecord(recordNumber)) {
    line.clear();
    std::string cell;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) line += ',';
      if (const Number* value = kept.find(recordNumber, i)) {
        line += keptValueText(*value, columns_[i].field->decimals);
      } else {
        // put writes into `cell`, which is sized to the column's longest, and the end it returns
        // bounds the append.
        cell.resize(columns_[i].longest);
        line.append(cell.data(), put(columns_[i], record, cell.data()));
      }
    }
    line += "\r\n";
    return;
  }
  // The line is sized for the longest case so that put can write without checks, and is then cut
  // to what was written.
  line.resize(longestLine_);
  char* out = line.data();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) *out++ = ',';
    out = put(columns_[i], record, out);
  }
  *out++ = '\r';
  *out++ = '\n';
  line.resize(static_cast<std::size_t>(out - line.data()));
}

}  // namespace coword
