#include "table/delimited_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

// Fields laid out one after another behind the deletion mark, as a table
// places them.
std::vector<Field> laidOut(std::vector<Field> fields) {
  int offset = 1;
  for (Field& field : fields) {
    field.offset = offset;
    offset += field.width;
  }
  return fields;
}

const std::vector<Field> kFields = laidOut({{"WORD", FieldType::Character, 6, 0, 0},
                                            {"N", FieldType::Numeric, 7, 0, 0},
                                            {"R", FieldType::Numeric, 11, 3, 0},
                                            {"TIGHT", FieldType::Numeric, 2, 1, 0}});

// Each cell as stored, and the line the record becomes.
TEST(DelimitedLines, EachKindOfCell) {
  struct Case {
    const char* what;
    std::string record;  // deletion mark, then the cells
    std::string line;
  };
  const std::vector<Case> cases{
      {"the text of 0", " net   " "      0" "      0.000" "  ", "\"net\",0,0.000,0.0\r\n"},
      {"numbers", " ab cd " "     12" "   -1.250  " "9.", "\"ab cd\",12,-1.250  ,9.\r\n"},
      {"blank cells", "       " "       " "           " "  ", "\"\",0,0.000,0.0\r\n"},
      {"asterisks", " \"q\"   " "*******" "   1234.500" "**", "\"\"q\"\",*******,1234.500,**\r\n"},
      {"a 0 without its leading blanks", " x     " "0      " "0.000      " "0 ", "\"x\",0      ,0.000      ,0 \r\n"},
  };
  const DelimitedLines lines(kFields);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.record.size(), 1u + 6 + 7 + 11 + 2);
    std::string line = "left from the record before";
    lines.lineOf(c.record.data(), 1, OverflowedCells(), line);
    EXPECT_EQ(line, c.line);
  }
}

// A kept value replaces its field's asterisks in its own record only; a
// character field wider than any number is copied whole beside it.
TEST(DelimitedLines, KeptValuesInTheirRecordOnly) {
  const std::vector<Field> fields = laidOut({{"N", FieldType::Numeric, 3, 0, 0},
                                             {"LONG", FieldType::Character, 300, 0, 0},
                                             {"R", FieldType::Numeric, 6, 2, 0}});
  const std::string record = " ***" + std::string(297, 'w') + "end" + "  1.50";
  OverflowedCells kept;
  kept.keep(2, 0, Number::integer(5000));
  const DelimitedLines lines(fields);
  const std::string rest = ",\"" + std::string(297, 'w') + "end\",1.50\r\n";
  std::string line;
  lines.lineOf(record.data(), 2, kept, line);
  EXPECT_EQ(line, "5000" + rest);
  lines.lineOf(record.data(), 1, kept, line);
  EXPECT_EQ(line, "***" + rest);
}

}  // namespace
}  // namespace coword
