#include "corpus/line_end_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/run_services.h"
#include "corpus/document_files.h"
#include "support/test_disk.h"
#include "support/scratch_directory.h"
#include "support/recording_failures.h"

namespace coword {
namespace {

using testing::ScratchDirectoryTest;

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t p = text.find(from); p != std::string::npos;
       p = text.find(from, p + to.size())) {
    text.replace(p, from.size(), to);
  }
  return text;
}

// The conversion as a loop of whole-buffer replacements, block by block,
// after every CR that no LF follows has become LF.
std::string convertLiterally(std::string bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) bytes[i] = '\n';
  }
  std::string out;
  for (std::size_t offset = 0;; offset += 512) {
    const std::size_t n = std::min<std::size_t>(512, bytes.size() - offset);
    std::string buffer(512, ' ');
    buffer.replace(0, n, bytes, offset, n);
    buffer = replaceAll(replaceAll(buffer, "\n", "\r\n"), "\r\r", "\r");
    if (n < 512) {
      out += buffer.substr(0, buffer.find_last_not_of(' ') + 1);
      return out;
    }
    out += buffer;
  }
}

TEST(ConvertedLineEnds, SmallCases) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},  // a lone CR ends a line too
      {"a\rb", "a\r\nb"},
      {"\r\r\r", "\r\n\r\n\r\n"},
      {"\r\r\n", "\r\n\r\n"},
      {"a\r\n\rb", "a\r\n\r\nb"},
      {"\n\n", "\r\n\r\n"},
      {"word  \r\n  ", "word  \r\n"},  // blanks at the very end go
      {"  a  b  ", "  a  b"},
      {"no line end", "no line end"},
      {std::string("\0\x1A\xFF\n", 4), std::string("\0\x1A\xFF\r\n", 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(convertedLineEnds(c.input), c.expected);
}

TEST(ConvertedLineEnds, BlocksOf512Bytes) {
  // A full block keeps its trailing blanks; only the last, short block loses them.
  const std::string twoFullBlocks = std::string(1000, 'x') + std::string(24, ' ');
  EXPECT_EQ(convertedLineEnds(twoFullBlocks), twoFullBlocks);

  // A CR LF split by a block boundary gets a second CR.
  const std::string split = std::string(511, 'x') + "\r\nyz";
  EXPECT_EQ(convertedLineEnds(split), std::string(511, 'x') + "\r\r\nyz");

  // A block may grow past 512 bytes.
  EXPECT_EQ(convertedLineEnds(std::string(512, '\n') + "a"),
            replaceAll(std::string(512, '\n'), "\n", "\r\n") + "a");
}

TEST(ConvertedLineEnds, AgreesWithBlockwiseReplacementOnRandomBytes) {
  std::mt19937 random(7);
  const std::string alphabet = "\r\n \r\nab\r";
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 2100, ' ');
    const bool anyByte = round % 3 == 0;
    for (char& c : bytes) {
      c = anyByte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(convertedLineEnds(bytes), convertLiterally(bytes)) << "round " << round;
  }
}

TEST(ConvertedLineEnds, CarriageReturnsWhereTheFileIsReadInChunks) {
  // The file is read 64 KiB at a time: a CR at the end of one read is settled
  // by the first byte of the next.
  for (const std::size_t at : {std::size_t{65535}, std::size_t{65536}, std::size_t{131071}}) {
    for (const char* after : {"\n", "y", ""}) {
      std::string bytes(at, 'x');
      bytes += '\r';
      bytes += after;
      bytes += std::string(1000, 'z');
      ASSERT_EQ(convertedLineEnds(bytes), convertLiterally(bytes)) << at << " " << after;
    }
  }
}

class ConvertLineEnds : public ScratchDirectoryTest {};

TEST_F(ConvertLineEnds, WritesTheConvertedCopyOfADocument) {
  std::string document;
  for (int line = 0; line < 300; ++line) document += "line " + std::to_string(line) + "\n";
  writeFile("text1.txt", document);
  convertLineEnds(1);
  EXPECT_EQ(readFile("t1.txt"), convertLiterally(document));
  EXPECT_EQ(readFile("text1.txt"), document);
}

TEST_F(ConvertLineEnds, DocumentOfExactlyTwoBlocks) {
  std::string document(1024, 'x');
  document[100] = '\n';
  document.replace(1020, 4, "    ");
  writeFile("text1.txt", document);
  convertLineEnds(1);
  EXPECT_EQ(readFile("t1.txt"), convertLiterally(document));
  EXPECT_EQ(readFile("t1.txt").size(), 1025u);
}

TEST_F(ConvertLineEnds, LongLineWithoutLineEnd) {
  std::string document(100000, 'w');
  for (std::size_t i = 0; i < document.size(); i += 7) document[i] = static_cast<char>(i % 256);
  writeFile("text3.txt", document);
  convertLineEnds(3);
  EXPECT_EQ(readFile("t3.txt"), convertLiterally(document));
}

// A full disk: the copy cut short is removed and named, so that no line table
// is made from part of a document.
TEST_F(ConvertLineEnds, CopyThatCannotBeWrittenWholeIsRemovedAndNamed) {
  writeFile("text1.txt", "a\n");
  testing::TestDisk full;
  full.failWritesAfter(0);
  testing::RecordingFailures failures({Decision::Default});
  convertLineEnds(1);
  ASSERT_EQ(failures.raised().size(), 1u);
  EXPECT_EQ(failureMessage(failures.raised()[0]), "Error BASE/1011  Write error: t1.txt");
  EXPECT_EQ(failures.raised()[0].systemCode, 112);
  EXPECT_FALSE(fileExists("t1.txt"));
}

TEST_F(ConvertLineEnds, MissingDocumentGivesAnEmptyCopyAndIsReported) {
  std::vector<std::string> reported;
  writeFile("t2.txt", "left from an earlier run");
  writeFile("text1.txt", "a\n");
  writeFile("text3.txt", "c\n");
  {
    const ScopedRunServices warnings([&](RunServices& services) {
      services.warningSink = [&](const std::string& text) { reported.push_back(text); };
    });
    convertLineEnds(1);
    convertLineEnds(2);
    convertLineEnds(3);
  }
  EXPECT_EQ(readFile("t1.txt"), "a\r\n");
  EXPECT_TRUE(fileExists("t2.txt"));
  EXPECT_EQ(readFile("t2.txt"), "");
  EXPECT_EQ(readFile("t3.txt"), "c\r\n");
  EXPECT_EQ(reported,
            std::vector<std::string>{"warning: document text2.txt not found, taken as empty"});
}

TEST_F(ConvertLineEnds, FindsADocumentNamedInCapitals) {
  writeFile("TEXT1.TXT", "upper\n");
  writeFile("Text12.txt", "mixed\n");
  convertLineEnds(1);
  convertLineEnds(12);
  EXPECT_EQ(readFile("t1.txt"), "upper\r\n");
  EXPECT_EQ(readFile("t12.txt"), "mixed\r\n");
  EXPECT_FALSE(fileExists("T1.TXT"));
}

// A copy that cannot be made, or a document that exists but cannot be read,
// is named with the system's reason; after Default a copy that cannot be made
// leaves the document taken as empty.
TEST_F(ConvertLineEnds, UnusableCopyOrDocumentIsAFailureNamingItWithTheReason) {
  writeFile("text1.txt", "a\n");
  std::filesystem::create_directory("t1.txt");
  std::filesystem::create_directory("text2.txt");
  testing::RecordingFailures failures({Decision::Default});
  const bool first = convertLineEnds(1);
  const bool second = convertLineEnds(2);
  ASSERT_EQ(failures.raised().size(), 2u);
  EXPECT_EQ(failureMessage(failures.raised()[0]), "Error BASE/1004  Create error: t1.txt");
  EXPECT_EQ(systemReason(failures.raised()[0].systemErrno), "Is a directory");
  EXPECT_EQ(failureMessage(failures.raised()[1]), "Error BASE/1001  Open error: text2.txt");
  EXPECT_EQ(systemReason(failures.raised()[1].systemErrno), "Is a directory");
  EXPECT_FALSE(first);  // taken as empty
  EXPECT_TRUE(second);  // its copy is made, empty
  EXPECT_EQ(readFile("t2.txt"), "");
  EXPECT_TRUE(std::filesystem::is_directory("t1.txt"));
}

}  // namespace
}  // namespace coword
