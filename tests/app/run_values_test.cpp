#include "app/run_values.h"

#include <gtest/gtest.h>

#include "base/file_patterns.h"

namespace coword {
namespace {

TEST(RunValues, WordFileNameFromTheFirstAnswer) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "words.txt"},
      {"   ", "words.txt"},
      {"corpus", "corpus.txt"},
      {"corpus.lst", "corpus.txt"},
      {"a.b.c", "a.b.txt"},  // the last full stop begins the extension
      {"../corpus", "../corpus.txt"},  // a full stop in a directory part is none
      {"../dir/w.txt", "../dir/w.txt"},
      {"./w.lst", "./w.txt"},
      {"corpus ", "corpus .txt"},  // the trailing blank stays: another file
      {"  my words", "  my words.txt"},
      {"dir/words.TXT", "dir/words.txt"},
      {"x.", "x.txt"},
  };
  for (auto [answer, name] : cases) EXPECT_EQ(deriveWordFileName(answer), name) << answer;
}

TEST(RunValues, DocumentsFromTheSecondAnswer) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"3", 3},
      {"2.7", 2},
      {"  4  ", 4},
      {"abc", 0},
      {"", 0},
      {"0", 0},
      {"-1", 0},
      {"12x", 12},
      {"+5", 5},
      {"0.9", 0},
      {"1.0", 1},
      {".5", 0},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
  };
  for (auto [answer, last] : cases)
    EXPECT_EQ(lastDocument(deriveDocumentCount(answer)), last) << answer;
}

TEST(FilePatterns, StarStandsForAnyRun) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"wftemp1.dbf", "wftemp*.dbf", true},
      {"wftemp.dbf", "wftemp*.dbf", true},
      {"wftemp1.txt", "wftemp*.dbf", false},
      {"WFTEMP1.DBF", "wftemp*.dbf", false},
      {"temp.dbf", "temp*.dbf", true},
      {"temperatures.csv", "temp*.dbf", false},
      {"temp.dbf.bak", "temp*.dbf", false},
      {"xtemp.dbf", "temp*.dbf", false},
      {"temp.dbf.dbf", "temp*.dbf", true},
      {"wftem1.x", "wftem*.*", true},
      {"wftem", "wftem*.*", false},
      {"a", "*", true},
      {"abcabd", "*ab*d", true},
      {"", "*", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  }
}

}  // namespace
}  // namespace coword
