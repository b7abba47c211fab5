#include "prepare/background_document_writing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/test_disk.h"

namespace coword {
namespace {

DocumentToWrite documentNumber(int k) {
  const std::string name = "text" + std::to_string(k) + ".txt";
  return DocumentToWrite{name, name, "words of document " + std::to_string(k) + "\r\n",
                         "row " + std::to_string(k) + "\n", {}};
}

// The writing goes on without the caller, so a failed file must stop it
// there: nothing after it is made or listed, and the first one is named.
TEST(BackgroundDocumentWriting, TheFirstFileThatCannotBeWrittenEndsTheWriting) {
  testing::TestDisk disk(testing::TestDisk::Files::InMemory);
  const Thesaurus thesaurus;
  TermSuggester suggester(TermSuggestionSettings{}, thesaurus);
  BackgroundTermCounting counting(suggester);
  int error = 0;
  SequentialWriter table(disk.open("documents.csv", OpenMode::CreateWrite, error));
  ASSERT_EQ(error, 0);
  BackgroundDocumentWriting writing(table, counting);
  disk.failWritesAfter(2, ENOSPC);
  for (int k = 1; k <= 5; ++k) writing.add(documentNumber(k));
  writing.finish();

  EXPECT_TRUE(writing.failed());
  EXPECT_EQ(writing.failure(), "cannot write text3.txt: " + systemReason(ENOSPC));
  EXPECT_EQ(disk.bytes("text2.txt"), "words of document 2\r\n");
  EXPECT_FALSE(disk.bytes("text4.txt"));
  EXPECT_FALSE(disk.bytes("text5.txt"));
  disk.heal();
  EXPECT_EQ(table.flush(), 0);
  EXPECT_EQ(disk.bytes("documents.csv"), "row 1\nrow 2\n");
}

}  // namespace
}  // namespace coword
