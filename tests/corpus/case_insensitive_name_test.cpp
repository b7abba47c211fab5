#include "corpus/case_insensitive_name.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"
#include "support/test_disk.h"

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

// Counts the questions whether a file exists.
class CountingDisk : public testing::TestDisk {
 public:
  bool exists(const std::string& path) override {
    ++existsCalls;
    return TestDisk::exists(path);
  }
  int existsCalls = 0;
};

TEST_F(ExistingFileName, ManyNamesFromOneListingOfTheDirectory) {
  CountingDisk disk;
  writeFile("TEXT1.TXT", "");
  writeFile("TEXT7.TXT", "");
  writeFile("text7.txt", "");
  writeFile("text10.TXT", "");
  writeFile("Text10.txt", "");
  writeFile("TEXT2.TXT", "");
  writeFile("text3.txt", "");
  writeFile("z.txt", "");
  InputFileNames names;
  EXPECT_EQ(names.existing("text1.txt"), "TEXT1.TXT");
  EXPECT_EQ(disk.existsCalls, 1);  // the first name only; the others are looked up in the listing
  EXPECT_EQ(names.existing("text10.txt"), "Text10.txt");  // 'T' sorts before 't'
  EXPECT_EQ(names.existing("text7.txt"), "text7.txt");    // the exact name before its other cases
  EXPECT_EQ(names.existing("text2.txt"), "TEXT2.TXT");
  EXPECT_EQ(names.existing("text3.txt"), "text3.txt");
  EXPECT_EQ(names.existing("text4.txt"), "text4.txt");  // nowhere: unchanged
  EXPECT_EQ(names.existing("TEXT"), "TEXT");            // a prefix is no match
  EXPECT_EQ(names.existing("Z.TXT"), "z.txt");
  // Listed once: a file that appears later is found under its exact name only.
  writeFile("TEXT5.TXT", "");
  writeFile("text6.txt", "");
  EXPECT_EQ(names.existing("text5.txt"), "text5.txt");
  EXPECT_EQ(names.existing("text6.txt"), "text6.txt");
  EXPECT_EQ(disk.existsCalls, 1);
}

}  // namespace
}  // namespace coword
