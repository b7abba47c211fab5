/*
 * Sums each word column, its squares and each pair's products over fixed-width numeric records.
 * The value type follows the fields' decimals: 64-bit integers when every field has 0 decimals,
 * doubles when every field has some, exact Numbers when they are mixed. An integer pass that meets
 * a non-integer cell or overflows is repeated as an exact pass. Cells listed in OverflowedCells
 * are taken from there instead of the record text. Cells whose text equals the field's stored zero
 * are skipped without being read.
 */
#include "similarity/document_sums.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

#include "base/console.h"
#include "base/same_bytes.h"

namespace coword {
namespace {

bool isSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The integer a field of 0 decimals holds when its text is blanks, a sign and
// digits only; nothing for any other text.
std::optional<std::int64_t> plainInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSkipped(text[i])) ++i;
  // An all-blank field reads as 0; trailing blanks, by contrast, make the text fail as a plain
  // integer.
  if (i == text.size()) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  const std::size_t digits = text.size() - i;
  // At most 18 digits keeps value x 10 + digit within 64 bits, since 10^18 is below 2^63; longer
  // texts go to the general conversion.
  if (digits == 0 || digits > 18) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Blanks, or blanks and "0.000..." with the field's decimals: the texts of a
// real zero.
bool isPlainRealZero(std::string_view text, int decimals) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return true;
  const std::string_view rest = text.substr(i);
  // E.g. with 3 decimals the rest must be exactly "0.000", five characters; a sign makes it fail.
  if (rest.size() != static_cast<std::size_t>(decimals) + 2) return false;
  return rest[0] == '0' && rest[1] == '.' &&
         std::all_of(rest.begin() + 2, rest.end(), [](char c) { return c == '0'; });
}

enum class PassKind { Integer, Real, Exact };

PassKind passFor(const std::vector<Field>& fields) {
  const bool allInteger =
      std::all_of(fields.begin(), fields.end(), [](const Field& f) { return f.decimals == 0; });
  const bool allReal =
      std::all_of(fields.begin(), fields.end(), [](const Field& f) { return f.decimals > 0; });
  // No fields at all also counts as all-integer.
  if (allInteger) return PassKind::Integer;
  return allReal ? PassKind::Real : PassKind::Exact;
}

constexpr std::int64_t kPollEvery = 64;

// Cells of one record that take part in the sums; false when a cell does not
// have the pass's kind (an integer pass meeting a real).
bool takePart(std::string_view text, const Field& field, std::int64_t& value) {
  std::optional<std::int64_t> plain = plainInteger(text);
  if (!plain) {
    const Number n = fieldToNumber(text, field.width, field.decimals);
    // A non-integer cell makes the integer pass fail, so gather repeats the pass exactly.
    if (!n.isInteger()) return false;
    plain = n.integerValue();
  }
  value = *plain;
  return true;
}

bool takePart(std::string_view text, const Field& field, double& value) {
  value = isPlainRealZero(text, field.decimals)
              ? 0.0
              : fieldToNumber(text, field.width, field.decimals).toDouble();
  return true;
}

bool takePart(std::string_view text, const Field& field, Number& value) {
  value = readNumericCell(text, field.width, field.decimals);
  return true;
}

// A kept value in the pass's kind; false when it does not have it.
bool keptValue(const Number& kept, std::int64_t& value) {
  if (!kept.isInteger()) return false;
  value = kept.integerValue();
  return true;
}
bool keptValue(const Number& kept, double& value) {
  value = kept.toDouble();
  return true;
}
bool keptValue(const Number& kept, Number& value) {
  value = kept;
  return true;
}

bool counts(std::int64_t value) {
  return value != 0;
}
bool counts(double value) {
  return value != 0.0;
}
bool counts(const Number& value) {
  // Any non-integer Number counts, so a real zero in the exact pass still takes part.
  return !value.isInteger() || value.integerValue() != 0;
}

// One pass over the records; false when it must be repeated as an exact pass.
template <class Value>
bool sumRecords(const std::vector<Field>& fields, RecordSource& records, const OverflowedCells& kept,
                PairSums<Value>& sums, std::int64_t& documents) {
  records.rewind();
  documents = 0;
  std::vector<std::uint32_t> columns;
  std::vector<Value> values;
  columns.reserve(fields.size());
  values.reserve(fields.size());
  // The text a zero is stored as: most cells of a sparse table hold it, and
  // they take no part (except a real zero in the exact pass).
  std::vector<std::string> zeroTexts;
  for (const Field& field : fields) {
    std::string text(static_cast<std::size_t>(field.width), ' ');
    // In the exact pass a real field's zero text is cleared, so its zero cells go through takePart
    // and reach counts as Numbers.
    const bool skippable = !std::is_same_v<Value, Number> || field.decimals == 0;
    if (!skippable || !numberToField(Number::integer(0), field.width, field.decimals, text.data())) {
      text.clear();
    }
    zeroTexts.push_back(std::move(text));
  }
  std::string_view record;
  while (records.next(record)) {
    columns.clear();
    values.clear();
    // Records are numbered from 1 for the kept-cell lookup; anyKept avoids a lookup per cell in
    // records without kept cells.
    const auto recordNumber = static_cast<std::uint32_t>(documents + 1);
    const bool anyKept = !kept.empty() && kept.anyInRecord(recordNumber);
    for (std::size_t c = 0; c < fields.size(); ++c) {
      const Field& field = fields[c];
      const std::string_view text =
          record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width));
      const Number* keptNumber = anyKept ? kept.find(recordNumber, c) : nullptr;
      Value value{};
      if (keptNumber != nullptr) {
        // A kept non-integer value in the integer pass ends the pass, so it is repeated exactly.
        if (!keptValue(*keptNumber, value)) return false;
      } else if (sameText(text, zeroTexts[c])) {
        continue;
      } else if (!takePart(text, field, value)) {
        return false;
      }
      if (!counts(value)) continue;
      columns.push_back(static_cast<std::uint32_t>(c));
      values.push_back(value);
    }
    sums.addDocument(columns, values);
    // Polls the console every 64 records.
    if (++documents % kPollEvery == 0) console().poll();
  }
  return !sums.overflowed();
}

}  // namespace

Number readNumericCell(std::string_view text, int width, int decimals) {
  if (decimals == 0) {
    if (std::optional<std::int64_t> plain = plainInteger(text))
      return Number::integer(*plain, width);
  } else if (isPlainRealZero(text, decimals)) {
    // The integer digits are the width less the point and the decimals: width 8 with 3 decimals
    // gives 4.
    return Number::real(0.0, width - decimals - 1, decimals);
  }
  return fieldToNumber(text, width, decimals);
}

DocumentSums DocumentSums::gather(const std::vector<Field>& fields, RecordSource& records,
                                  const OverflowedCells& kept) {
  DocumentSums result;
  result.columns_ = fields.size();
  PassKind kind = passFor(fields);
  if (kind == PassKind::Integer) {
    PairSums<std::int64_t>& sums = result.sums_.emplace<PairSums<std::int64_t>>(fields.size());
    if (!sumRecords(fields, records, kept, sums, result.documents_)) kind = PassKind::Exact;
  } else if (kind == PassKind::Real) {
    PairSums<double>& sums = result.sums_.emplace<PairSums<double>>(fields.size());
    // The real pass is not repeated: takePart and keptValue always succeed for doubles.
    sumRecords(fields, records, kept, sums, result.documents_);
  }
  if (kind == PassKind::Exact) {
    // Emplacing an empty table destroys the failed pass's sums before the exact table is
    // allocated, so the two are never held together.
    result.sums_.emplace<PairSums<std::int64_t>>(0);  // free the failed pass first
    PairSums<Number>& sums = result.sums_.emplace<PairSums<Number>>(fields.size());
    sumRecords(fields, records, kept, sums, result.documents_);
  }
  return result;
}

namespace {

Number asNumber(std::int64_t value) {
  return Number::integer(value);
}
Number asNumber(double value) {
  return Number::real(value, 0);
}
Number asNumber(const Number& value) {
  return value;
}

}  // namespace

Number DocumentSums::columnSum(std::size_t c) const {
  // std::visit calls whichever PairSums type the pass left in sums_ and converts its result to a
  // Number.
  return std::visit([c](const auto& sums) { return asNumber(sums.columnSum(c)); }, sums_);
}

Number DocumentSums::squareSum(std::size_t c) const {
  return std::visit([c](const auto& sums) { return asNumber(sums.squareSum(c)); }, sums_);
}

Number DocumentSums::crossSum(std::size_t r, std::size_t c) const {
  return std::visit([r, c](const auto& sums) { return asNumber(sums.crossSum(r, c)); }, sums_);
}

}  // namespace coword
