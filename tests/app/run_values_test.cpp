#include "app/run_values.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace coword
