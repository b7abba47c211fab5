#include "base/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace coword {
namespace {

// Each text judged whole and fed byte by byte in two parts split at every
// position, as a file's blocks may split a line.
TEST(Utf8Text, WellFormedIsUnicodesDefinitionWhereverTheBytesAreSplit) {
  const struct {
    std::string text;
    bool wellFormed;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x94\xAC \xF4\x8F\xBF\xBF", true},
      {"\xEF\xBB\xBFwith a byte order mark", true},
      {"caf\xE9", false},                 // Windows-1252
      {"\xC3", false},                    // cut short at the end
      {"\xE2\x80 x", false},              // cut short in the middle
      {"\xC0\xAF", false},                // overlong
      {"\xE0\x9F\xBF", false},            // overlong three-byte form
      {"\xED\xA0\x80", false},            // surrogate
      {"\xF4\x90\x80\x80", false},        // above U+10FFFF
      {"\x80", false},                    // continuation without lead
      {"\xF8\x88\x80\x80\x80", false},    // five-byte form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isWellFormedUtf8(c.text), c.wellFormed) << c.text;
    for (std::size_t split = 0; split <= c.text.size(); ++split) {
      Utf8Check check;
      check.add(std::string_view(c.text).substr(0, split));
      check.add(std::string_view(c.text).substr(split));
      EXPECT_EQ(check.wellFormed(), c.wellFormed) << c.text << " split at " << split;
    }
  }
}

TEST(Utf8Text, CharactersDecodeAndEncodeBackAndBrokenBytesAreReplacementCharacters) {
  const std::string text = "a\xC3\xA9\xE2\x80\x93\xF0\x9F\x94\xAC\xE9\xE2\x80";
  std::vector<char32_t> characters;
  std::string again;
  for (std::size_t at = 0; at < text.size();) {
    characters.push_back(nextCharacter(text, at));
    appendUtf8(again, characters.back());
  }
  EXPECT_EQ(characters, (std::vector<char32_t>{'a', 0xE9, 0x2013, 0x1F52C, kReplacementCharacter,
                                               kReplacementCharacter, kReplacementCharacter}));
  EXPECT_EQ(again.substr(0, 10), text.substr(0, 10));
}

TEST(Utf8Text, EndOfWholeCharactersDropsOnlyACharacterCutShort) {
  const struct {
    std::string text;
    std::size_t end;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"ab\xC3\xA9", 4}, {"ab\xC3", 2}, {"ab\xF0\x9F\x94", 2},
      {"ab\xF0\x9F\x94\xAC", 6}, {"ab\xE2\x80", 2}, {"ab\xE9", 2},  // a lead byte alone
      {"ab\x80\x80", 4},  // continuation bytes without a lead: nothing to cut
  };
  for (const auto& c : cases) EXPECT_EQ(endOfWholeCharacters(c.text), c.end) << c.text;
}

}  // namespace
}  // namespace coword
