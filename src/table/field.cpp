/*
 * Turns field names into their stored form and computes each field's stored text of 0.
 */
#include "table/field.h"

#include <cctype>

#include "base/number.h"
#include "base/trailing_blanks.h"

namespace coword {

std::string storedFieldName(std::string_view name) {
  std::string stored(withoutBlanks(name));
  // The unsigned char cast keeps toupper defined for bytes above 127.
  for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stored;
}

bool sameFieldName(std::string_view name, std::string_view stored) {
  return storedFieldName(name) == stored;
}

std::vector<std::string> zeroTexts(const std::vector<Field>& fields) {
  const Number zero = Number::integer(0);
  std::vector<std::string> texts;
  for (const Field& field : fields) {
    std::string text(static_cast<std::size_t>(field.width), ' ');
    // The text is empty for a character field, and whenever numberToField reports that 0 does not
    // fit the width and decimals.
    if (!field.isNumeric() || !numberToField(zero, field.width, field.decimals, text.data())) text.clear();
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace coword
