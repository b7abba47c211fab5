/*
 * Checks how valueRow turns a fixed-width record into trimmed numbers separated by blanks, and
 * that appendTrimmedValue gives exactly what parsing with fieldToNumber and trimming with
 * trimmedText give.
 */
#include "export/value_row.h"

#include <gtest/gtest.h>

#include "base/number.h"

namespace coword {
namespace {

// `count` numeric fields side by side after the deletion mark.
std::vector<Field> numericFields(int count, int width, int decimals) {
  std::vector<Field> fields;
  for (int i = 0; i < count; ++i)
    fields.push_back({"", FieldType::Numeric, width, decimals, 1 + i * width});
  return fields;
}

// A record: the blank deletion mark, then each text right-aligned in `width`.
std::string record(std::initializer_list<std::string> texts, int width) {
  std::string bytes = " ";
  for (const std::string& text : texts) {
    // Each text must be no wider than `width`.
    bytes.append(static_cast<std::size_t>(width) - text.size(), ' ');
    bytes += text;
  }
  return bytes;
}

TEST(ValueRow, EveryFieldInTrimmedFormFollowedByOneBlank) {
  const std::vector<Field> fields = numericFields(3, 10, 0);
  // The empty third field reads as 0, and every value, the last included, ends with one blank.
  EXPECT_EQ(valueRow(record({"0", "17", ""}, 10), fields), "0 17 0 ");
}

TEST(ValueRow, DecimalsAsTheFieldHasThemAndAsterisksAsZero) {
  const std::vector<Field> ratio = numericFields(3, 13, 3);
  // With 3 decimals both the empty field and the field of asterisks come out as 0.000.
  EXPECT_EQ(valueRow(record({"", "12.500", std::string(13, '*')}, 13), ratio),
            "0.000 12.500 0.000 ");
  const std::vector<Field> cosine = numericFields(2, 10, 6);
  EXPECT_EQ(valueRow(record({"0.816497", "1.000000"}, 10), cosine), "0.816497 1.000000 ");
}

TEST(AppendTrimmedValue, CopiesPlainTextAndReformatsAnythingElse) {
  // Every text is checked against the value model's own reading and showing.
  const struct {
    const char* text;
    int width, decimals;
  } cases[] = {{"         0", 10, 0},   {"        -5", 10, 0},   {"9999999999", 10, 0},
               {"       007", 10, 0},   {"        -0", 10, 0},   {"   1.5    ", 10, 0},
               {"       0.000", 12, 3}, {"      -0.500", 12, 3}, {"      -0.000", 12, 3},
               {"  123456.125", 12, 3}, {"  0.8164970", 12, 3},  {"  0.816497", 10, 6},
               {"**********", 10, 6},   {"          ", 10, 6}};
  // The cases include leading zeros, negative zero, a point in a field without decimals, more
  // digits than the field's decimals, asterisks and blanks.
  for (const auto& c : cases) {
    std::string quick;
    appendTrimmedValue(quick, c.text, c.width, c.decimals);
    EXPECT_EQ(quick, trimmedText(fieldToNumber(c.text, c.width, c.decimals)))
        << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace coword
