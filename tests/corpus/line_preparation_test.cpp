#include "corpus/line_preparation.h"

#include <gtest/gtest.h>

#include <string>

namespace coword {
namespace {

TEST(LinePreparation, SeparatorsBecomeBlanksAndUtf8LinesBecomeAscii) {
  const struct {
    std::string line;
    std::string prepared;
  } cases[] = {
      {"science/technology", "science technology"},
      {"input\toutput\\feedback|loop", "input output feedback loop"},
      {"co-word analysis", "co-word analysis"},  // the hyphen-minus is no separator
      {"science\xE2\x80\x93technology", "science technology"},   // en dash
      {"a\xE2\x80\x94" "b\xE2\x80\x92" "c\xE2\x80\x95" "d", "a b c d"},  // em, figure dash, bar
      {"a\xE2\x80\x90" "b", "a-b"},  // U+2010 is a hyphen, no dash: ICU makes it "-"
      {"caf\xC3\xA9 Stra\xC3\x9F" "e \xC3\xA6ther \xC3\x98rsted", "cafe Strasse aether Orsted"},
      {"no\xC2\xA0" "break", "no break"},
      {"r\xC3\xA9sum\xC3\xA9/CV", "resume CV"},
      {"\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC cafe"},  // no Latin: left
      // Not UTF-8 (Windows-1252 é and en dash): separators only, bytes kept.
      {"caf\xE9/na\xEFve \x96 x", "caf\xE9 na\xEFve \x96 x"},
  };
  LinePreparation preparation;
  for (const auto& c : cases) EXPECT_EQ(preparation.prepared(c.line), c.prepared) << c.line;
}

TEST(LinePreparation, PlainAsciiLineIsHandedBackWithoutACopy) {
  LinePreparation preparation;
  const std::string line = "NETWORK ANALYSIS OF CO-WORDS, 1990-2000 (R&D)";
  EXPECT_EQ(preparation.prepared(line).data(), line.data());
}

TEST(LinePreparation, StartOfALongerLineFollowsTheWholeLinesEncoding) {
  LinePreparation preparation;
  // The start is UTF-8 but the rest of the line was not: byte by byte.
  EXPECT_EQ(preparation.prepared("caf\xC3\xA9/bar", false), "caf\xC3\xA9 bar");
  EXPECT_EQ(preparation.prepared("caf\xC3\xA9/bar", true), "cafe bar");
}

TEST(LinePreparation, OnlyTheFirstLineOfADocumentLosesItsByteOrderMark) {
  DocumentLinePreparation lines;
  EXPECT_EQ(lines.prepared("\xEF\xBB\xBF" "caf\xC3\xA9"), "cafe");
  EXPECT_EQ(lines.prepared("\xEF\xBB\xBF" "x"), "\xEF\xBB\xBF" "x");  // the normalisation deletes it
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB" "x"), "\xEF\xBB" "x");
}

}  // namespace
}  // namespace coword
