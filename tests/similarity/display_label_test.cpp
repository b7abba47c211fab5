#include "similarity/display_label.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

std::string padded(const std::string& word) {
  return word + std::string(40 - word.size(), ' ');
}

TEST(DisplayLabel, CapitalisesWordsThatBeginWithALetterAndKeepsTheRest) {
  const struct {
    std::string word, label;
  } cases[] = {
      {"NETWORK", "Network"},
      {"NETWORK ANALYSIS", "Network analysis"},
      {"3D", "3D"},  // a digit: as stored
      {"#HASH", "#HASH"},
      {"@HOME", "@HOME"},  // code 64 is not above 64
      {"AT&T", "At&t"},    // only letters change case
      {"bETA", "Beta"},
      {"_UNDER", "_under"},      // codes 65 to 127 include more than letters
      {"\xC9TUDE", "\xC9TUDE"},  // codes from 128 on: as stored
      {"A", "A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(displayLabel(padded(c.word)), c.label) << c.word;
}

TEST(DisplayLabel, InnerBlanksStayAndOnlyTrailingOnesGo) {
  EXPECT_EQ(displayLabel(padded("SOCIAL  NETWORK")), "Social  network");
  EXPECT_EQ(displayLabel(padded(" LEADING")), " LEADING");
}

TEST(DlLabel, QuotesOnlyLabelsWithABlank) {
  EXPECT_EQ(dlLabel("Network"), "Network");
  EXPECT_EQ(dlLabel("Network analysis"), "\"Network analysis\"");
  EXPECT_EQ(dlLabel("3D"), "3D");
}

}  // namespace
}  // namespace coword
