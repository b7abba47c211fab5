// The point a stage reports ("Cancelled at: COSINE(378)", "Called from
// CHISQ(16)") is the number users and their scripts have always seen; it must
// not move when the stage's source changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/failure.h"
#include "base/number.h"
#include "stages/chisq_stage.h"
#include "stages/similarity_procedure.h"
#include "support/recording_failures.h"
#include "support/scratch_directory.h"
#include "support/stage_settings_of_tables.h"
#include "table/work_areas.h"

namespace coword {
namespace {

struct StagePoint {
  const char* stage;
  std::function<void()> run;
  std::vector<CallLevel> expected;  // innermost first, at the first failure
};

// Runs a stage in an empty folder, where its first table is missing, and
// takes the call levels as the failure's report sees them.
std::vector<CallLevel> levelsAtFirstFailure(const std::function<void()>& stage) {
  testing::ScratchDirectory directory;
  std::vector<CallLevel> levels;
  {
    const testing::RecordingFailures failures([&](const Failure&) {
      if (levels.empty()) levels = activeCallLevels();
      return FailureAnswer{Decision::Break, {}};
    });
    try {
      stage();
    } catch (const RunStopped&) {
    }
  }
  workAreas().closeAllAreas();
  return levels;
}

TEST(StagePoints, AStageStoppedByAFailureReportsItsNamedPoint) {
  const std::vector<StagePoint> cases = {
      // The result tables take their structure from the missing "matrix".
      {"COSINE", [] { cosineStage(testing::stageSettingsOfTables()); }, {{"COSINE", 378, ""}}},
      // The observed tables are the stage's first work.
      {"CHISQ", [] { chisqStage(testing::stageSettingsOfTables()); }, {{"CHISQ", 16, ""}}},
  };
  for (const StagePoint& c : cases) {
    const std::vector<CallLevel> levels = levelsAtFirstFailure(c.run);
    ASSERT_EQ(levels.size(), c.expected.size()) << c.stage;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].name, c.expected[i].name) << c.stage;
      EXPECT_EQ(levels[i].line, c.expected[i].line) << c.stage;
    }
  }
}

}  // namespace
}  // namespace coword
