#include "evolution/period_word_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

// A byte order mark, every kind of line end, a word spelt twice ("alpha",
// "Alphas": one stored word once the plural S goes), an indented word, a
// Windows-1252 line, lines that give no word (one letter, blanks, nothing)
// and a last line without a line end.
const std::string kWordFile =
    "\xEF\xBB\xBF"
    "alpha\r\n"
    "  Bravo\t\n"
    "charlie\r"
    "Alphas\r\n"
    "x\n"
    "   \n"
    "\n"
    "caf\xE9\n"
    "delta";

TEST(PeriodWordFile, EveryLineIsAnEntryWithItsStoredWordAndSpelling) {
  const std::vector<WordFileEntry> entries = wordFileEntries(kWordFile);
  ASSERT_EQ(entries.size(), 9u);
  const struct {
    const char* line;
    const char* storedWord;
    const char* spelling;
  } expected[] = {
      {"alpha", "ALPHA", "alpha"},
      {"  Bravo\t", "BRAVO", "Bravo"},
      {"charlie", "CHARLIE", "charlie"},
      {"Alphas", "ALPHA", "Alphas"},
      {"x", "", "x"},
      {"   ", "", ""},
      {"", "", ""},
      {"caf\xE9", nullptr, "caf\xC3\xA9"},
      {"delta", "DELTA", "delta"},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].line, expected[i].line) << i;
    if (expected[i].storedWord) {
      EXPECT_EQ(entries[i].storedWord, expected[i].storedWord) << i;
    }
    EXPECT_EQ(entries[i].spelling, expected[i].spelling) << i;
  }
  EXPECT_FALSE(entries[7].storedWord.empty());
  EXPECT_EQ(distinctStoredWords(entries),
            (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", entries[7].storedWord, "DELTA"}));
}

TEST(PeriodWordFile, KeepsTheLinesOfOccurringWordsAsWrittenWithCrLf) {
  const std::vector<WordFileEntry> entries = wordFileEntries(kWordFile);
  // Both lines of ALPHA stay, in their places; the rest go, and so do the
  // lines that give no word.
  EXPECT_EQ(periodWordFile(entries, {"DELTA", "ALPHA", "BRAVO", entries[7].storedWord}),
            "alpha\r\n  Bravo\t\r\nAlphas\r\ncaf\xE9\r\ndelta\r\n");
  EXPECT_EQ(periodWordFile(entries, {"CHARLIE"}), "charlie\r\n");
  EXPECT_EQ(periodWordFile(entries, {}), "");
  EXPECT_EQ(periodWordFile(entries, {"ZULU"}), "");
}

TEST(PeriodWordFile, LineEndsOfEveryKindGiveTheSameEntries) {
  const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
  for (const std::string& end : ends) {
    const std::string file = "alpha" + end + "bravo" + end + end + "charlie" + end;
    const std::vector<WordFileEntry> entries = wordFileEntries(file);
    ASSERT_EQ(entries.size(), 4u) << "line end of " << end.size() << " bytes";
    EXPECT_EQ(entries[0].line, "alpha");
    EXPECT_EQ(entries[1].line, "bravo");
    EXPECT_EQ(entries[2].line, "");
    EXPECT_EQ(entries[3].line, "charlie");
  }
  EXPECT_TRUE(wordFileEntries("").empty());
  EXPECT_TRUE(wordFileEntries("\xEF\xBB\xBF").empty());
}

}  // namespace
}  // namespace coword
