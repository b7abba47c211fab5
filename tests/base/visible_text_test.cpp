#include "base/visible_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

TEST(VisibleText, EscapesEveryControlAndKeepsLetters) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"words.txt", "words.txt"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \xe2\x80\x93 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x80\x93 \xf0\x9f\x98\x80"},  // UTF-8 stays
      {"csi\xc2\x9b", "csi\\xc2\\x9b"},   // U+009B in UTF-8
      {"csi\x9b", "csi\\x9b"},            // the same control as one byte
      {"caf\xe9", "caf\xe9"},             // Windows-1252 letter outside UTF-8
      {"cut\xc3", "cut\xc3"},             // a sequence cut short is a plain byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace coword
