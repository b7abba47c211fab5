#include "app/program_in_folder.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace coword {
namespace {

using ProgramInFolder = testing::ScratchDirectoryTest;

// A run that cannot be started (here: its folder is missing) is no exit
// status at all, and says why as the program says things.
TEST_F(ProgramInFolder, ARunThatCannotStartSaysWhy) {
  const ChildRun run = runProgramIn("no-such-period", {"--version"});
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "coword: cannot start the analysis in no-such-period: No such file or directory\n");
}

}  // namespace
}  // namespace coword
