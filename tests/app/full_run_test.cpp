// The program run from start to end on the bundled sample corpus, scripted,
// with each answer to the observed/expected question.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/stage_fixture.h"
#include "table/table.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

int runScripted(const std::string& ratio) {
  const std::string command = std::string("'") + COWORD_BINARY +
                              "' --words words.txt --documents 8 --ratio " + ratio +
                              " >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint32_t recordsOf(const char* file) {
  auto table = Table::open(file);
  return table ? table->recordCount() : 0;
}

TEST(FullRun, EachAnswerLeavesItsFiles) {
  for (const std::string ratio : {"yes", "no"}) {
    SCOPED_TRACE(ratio);
    testing::WorkingDirectory directory;
    testing::copySampleCorpus(directory.path());
    ASSERT_EQ(runScripted(ratio), 0);
    for (const char* file : {"matrix.dbf", "words.dbf", "chisq.dbf", "expected.dbf", "tfidf.dbf",
                             "coocc.dbf", "cosine.dbf", "coocc.dat", "cosine.dat", "labels.sps",
                             "matrix.txt"}) {
      EXPECT_TRUE(fs::exists(file)) << file;
    }
    const bool yes = ratio == "yes";
    for (const char* file : {"obsexp.dbf", "coocc2.dbf", "cosine2.dbf", "obsexp2.dbf",
                             "coocc_oe.dat", "cos_oe.dat", "obsexp.txt"}) {
      EXPECT_EQ(fs::exists(file), yes) << file;
    }
    EXPECT_FALSE(fs::exists("obs_exp.dbf"));
    EXPECT_EQ(fs::exists("map_oe.html"), yes);
    EXPECT_FALSE(fs::exists("map.html.new"));
    // The count use's map gained the word statistics once the CHISQ stage had them.
    EXPECT_NE(testing::fileBytes("map.html").find(R"(id="word-statistics">{"fields":["WORDFRQ","CHI_SQ",)"),
              std::string::npos);
    // TEXT7 holds none of the words: gone from the matrix, kept in chisq.dbf.
    EXPECT_EQ(recordsOf("chisq.dbf"), 8u);
    EXPECT_EQ(recordsOf("tfidf.dbf"), 8u);
    EXPECT_EQ(recordsOf("matrix.dbf"), 7u);
    EXPECT_EQ(recordsOf("expected.dbf"), 7u);
    if (yes) {
      EXPECT_EQ(recordsOf("obsexp.dbf"), 7u);
    }
    auto words = Table::open("words.dbf");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->fieldCount(), 7);
    EXPECT_EQ(words->fields()[3].name, "CHI_SQ");
  }
}

}  // namespace
}  // namespace coword
