// The real program started with standard descriptors closed, or with a
// standard output that cannot take the figures. A closed descriptor is never
// handed to a table (screens or warnings written into a table, keys read from
// one); figures that cannot be written end the run with status 1 and a message
// on standard error, never a silent success.
#include <gtest/gtest.h>

#include <string>

#include "program_launch.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const std::string kKeysThroughTheRun = "x\r\r8\r" + std::string(20, 'n');

// The figures of an undisturbed scripted run on the sample corpus.
std::string cleanFigures(const testing::ScratchDirectory& scratch) {
  const Ended ended = sampleRunIn(scratch.path() / "clean");
  EXPECT_EQ(ended.status, 0) << ended.err;
  return ended.out;
}

TEST(StandardStreamsRun, ClosedDescriptorsNeverBecomeTables) {
  testing::ScratchDirectory scratch;
  const std::string figures = cleanFigures(scratch);
  struct Case {
    const char* what;
    Launch how;
    int status;
  };
  const Case cases[] = {
      {"scripted, input closed", Launch::scripted(scriptedRun()).withInputClosed(), 0},
      {"scripted, errors closed", Launch::scripted(scriptedRun()).withErr(Output::Closed), 0},
      {"scripted, output closed", Launch::scripted(scriptedRun()).withOut(Output::Closed), 1},
      {"dialogue, output closed", Launch::dialogue(kKeysThroughTheRun).withOut(Output::Closed), 0},
      // No input, no count of documents: the alert box's Quit ends the run.
      {"dialogue, input closed", Launch::dialogue("").withInputClosed(), 1},
      {"dialogue, all closed",
       Launch::dialogue("").withInputClosed().withOut(Output::Closed).withErr(Output::Closed), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = scratch.path() / c.what;
    testing::copySampleCorpus(folder);
    fs::current_path(folder);
    const Ended ended = launch(c.how);
    ASSERT_FALSE(ended.hung);
    EXPECT_EQ(ended.status, c.status) << ended.err;
    EXPECT_EQ(ended.err.find("Corruption"), std::string::npos) << ended.err;
    if (!c.how.arguments.empty() && c.how.out == Output::Captured) {
      EXPECT_EQ(ended.out, figures);
    }
    if (!c.how.arguments.empty() && c.status == 1) {
      EXPECT_NE(ended.err.find("coword: cannot write the results to standard output: "),
                std::string::npos)
          << ended.err;
    }
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

TEST(StandardStreamsRun, FiguresThatCannotBeWrittenEndWithStatus1AndAMessage) {
  testing::ScratchDirectory scratch;
  const std::pair<const char*, Output> cases[] = {{"full disk", Output::DevFull},
                                                  {"reader gone", Output::BrokenPipe}};
  for (const auto& [what, output] : cases) {
    SCOPED_TRACE(what);
    const fs::path folder = scratch.path() / what;
    testing::copySampleCorpus(folder);
    fs::current_path(folder);
    const Ended ended = launch(Launch::scripted(scriptedRun()).withOut(output));
    ASSERT_FALSE(ended.hung);
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.status, 1) << ended.err;
    EXPECT_EQ(ended.err, std::string("coword: cannot write the results to standard output: ") +
                             (output == Output::DevFull ? "No space left on device\n"
                                                        : "Broken pipe\n"));
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace coword
