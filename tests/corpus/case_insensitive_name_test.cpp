#include "corpus/case_insensitive_name.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace coword {
namespace {

class ExistingFileName : public testing::ScratchDirectoryTest {};

TEST_F(ExistingFileName, ExactNameFirstThenAsciiCaseInsensitiveInByteOrder) {
  EXPECT_EQ(existingFileName("words.txt"), "words.txt");  // nothing there: unchanged

  writeFile("WORDS.TXT", "");
  writeFile("Words.txt", "");
  EXPECT_EQ(existingFileName("words.txt"), "WORDS.TXT");  // 'O' sorts before 'o'

  writeFile("words.txt", "");
  EXPECT_EQ(existingFileName("words.txt"), "words.txt");

  writeFile("caf\xC9.txt", "");  // only ASCII letters fold
  EXPECT_EQ(existingFileName("caf\xE9.txt"), "caf\xE9.txt");
}

TEST_F(ExistingFileName, LooksInTheDirectoryOfTheName) {
  std::filesystem::create_directory("lists");
  writeFile("lists/MyWords.TXT", "");
  EXPECT_EQ(existingFileName("lists/mywords.txt"), "lists/MyWords.TXT");
  EXPECT_EQ(existingFileName("nowhere/mywords.txt"), "nowhere/mywords.txt");
}

}  // namespace
}  // namespace coword
