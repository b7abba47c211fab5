// A table record as one line of numbers: every numeric field's value in its
// trimmed text form, each followed by one blank ("0 4 1 ").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/field.h"

namespace coword {

// Appends the trimmed text form of the value a numeric field's text reads as:
// "17", "0.816497", "0.000" for a blank field or one of asterisks.
void appendTrimmedValue(std::string& out, std::string_view fieldText, int width, int decimals);

// The value row of one record.
std::string valueRow(std::string_view record, const std::vector<Field>& fields);

}  // namespace coword
