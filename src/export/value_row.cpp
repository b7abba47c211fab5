#include "export/value_row.h"

#include <algorithm>

#include "base/console.h"
#include "base/number.h"
#include "table/record_scanner.h"

namespace coword {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Text the store itself writes for a field of these decimals: an optional
// minus, an integer part without leading zeros, and exactly `decimals` digits
// after a point, at most 15 digits in all. Read back and shown again it comes
// out unchanged, so it can be copied as it stands.
bool isPlainFieldText(std::string_view text, int decimals) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  const std::size_t integerDigits = i - integerStart;
  if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0')) return false;
  std::size_t decimalDigits = 0;
  if (decimals > 0) {
    if (i == text.size() || text[i] != '.') return false;
    const std::size_t point = i++;
    while (i < text.size() && isDigit(text[i])) ++i;
    decimalDigits = i - point - 1;
    if (decimalDigits != static_cast<std::size_t>(decimals)) return false;
  }
  if (i != text.size() || integerDigits + decimalDigits > 15) return false;
  // A negative zero is shown without its sign.
  return !negative ||
         std::any_of(text.begin() + 1, text.end(), [](char c) { return c > '0' && c <= '9'; });
}

}  // namespace

void appendTrimmedValue(std::string& out, std::string_view fieldText, int width, int decimals) {
  const std::size_t start = fieldText.find_first_not_of(' ');
  if (start != std::string_view::npos && isPlainFieldText(fieldText.substr(start), decimals)) {
    out += fieldText.substr(start);
    return;
  }
  out += trimmedText(fieldToNumber(fieldText, width, decimals));
}

std::string valueRow(std::string_view record, const std::vector<Field>& fields,
                     const OverflowedCells& kept, std::uint32_t recordNumber) {
  std::string row;
  row.reserve(record.size() + fields.size());
  const bool anyKept = !kept.empty() && kept.anyInRecord(recordNumber);
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const Field& field = fields[c];
    if (const Number* value = anyKept ? kept.find(recordNumber, c) : nullptr) {
      row += trimmedText(*value);
    } else {
      appendTrimmedValue(row,
                         record.substr(static_cast<std::size_t>(field.offset),
                                       static_cast<std::size_t>(field.width)),
                         field.width, field.decimals);
    }
    row += ' ';
  }
  return row;
}

void writeValueRows(Table& table, const OverflowedCells& kept) {
  RecordScanner scanner(table);
  const std::size_t length = table.recordLength();
  while (const char* record = scanner.next()) {
    console().writeLine(
        valueRow(std::string_view(record, length), table.fields(), kept, scanner.recordNumber()));
    console().poll();
  }
}

}  // namespace coword
