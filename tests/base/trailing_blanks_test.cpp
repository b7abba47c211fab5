/*
 * Checks the three blank trimmers against a table pairing each text with its expected result after
 * trimming the trailing end, the leading end and both ends. Only the space character counts as a
 * blank: the tab case keeps both tabs and loses just its final space.
 */
#include "base/trailing_blanks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace coword {
namespace {

struct BlankCase {
  std::string text;
  std::string trailingGone;
  std::string leadingGone;
  std::string bothGone;
};

// Builds a run of count spaces, so padding lengths can be read off the case table.
std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string joined(std::string_view a, std::string_view b) {
  std::string text(a);
  text.append(b);
  return text;
}

// Fields are padded far past eight blanks, so runs around the eight-byte
// steps of the trailing scan matter as much as short ones.
TEST(BlankTrimming, DropsOnlyTheBlanksAtTheChosenEnds) {
  const std::string sixteen = blanks(16);
  // Eight and nine blanks after "x", and sixteen after eight letters, put the blank run on and
  // just past an eight-byte step. All-blank texts of any length, and the empty text, come out
  // empty.
  const std::vector<BlankCase> cases = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {blanks(33), "", "", ""},
      {"word", "word", "word", "word"},
      {"  two words  ", "  two words", "two words  ", "two words"},
      {joined("x", blanks(8)), "x", joined("x", blanks(8)), "x"},
      {joined("x", blanks(9)), "x", joined("x", blanks(9)), "x"},
      {joined("abcdefgh", sixteen), "abcdefgh", joined("abcdefgh", sixteen), "abcdefgh"},
      {joined(sixteen, "y"), joined(sixteen, "y"), "y", "y"},
      {"\ttab\t ", "\ttab\t", "\ttab\t ", "\ttab\t"},
  };
  for (const BlankCase& c : cases) {
    // The text is printed in quotes, so leading and trailing blanks stay visible in a failure
    // message.
    EXPECT_EQ(withoutTrailingBlanks(c.text), c.trailingGone) << '"' << c.text << '"';
    EXPECT_EQ(withoutLeadingBlanks(c.text), c.leadingGone) << '"' << c.text << '"';
    EXPECT_EQ(withoutBlanks(c.text), c.bothGone) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace coword
