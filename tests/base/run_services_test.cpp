#include "base/run_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/disk.h"
#include "base/error_output.h"
#include "base/failure.h"
#include "base/number.h"
#include "base/result_figures.h"
#include "base/warnings.h"

namespace coword {
namespace {

// Where each service sends what it is given, for comparing sets.
struct Heard {
  std::string errors;
  std::vector<std::string> warnings;
  int figures = 0;
  int failures = 0;
};

void useEveryService() {
  writeErrorOutput("e");
  reportWarning("w");
  reportResultFigures({});
  raiseFailure(makeFailure(kOpenError, "SDF", 1001));
}

ScopedRunServices::Change listeningTo(Heard& heard, Console* console, Disk* disk) {
  return [&heard, console, disk](RunServices& s) {
    s.console = console;
    s.disk = disk;
    s.errorOutput = [&heard](std::string_view bytes) { heard.errors += bytes; };
    s.warningSink = [&heard](const std::string& text) { heard.warnings.push_back(text); };
    s.resultSink = [&heard](const ResultFigures&) { ++heard.figures; };
    s.failureHandler = [&heard](const Failure&) {
      ++heard.failures;
      return FailureAnswer{Decision::Break, {}};
    };
  };
}

TEST(ScopedRunServices, ChangesWhatItNamesKeepsTheRestAndPutsTheWholeSetBack) {
  SilentConsole outerConsole, innerConsole;
  PosixDisk outerDisk;
  Heard outer, inner;
  {
    const ScopedRunServices outerSet(listeningTo(outer, &outerConsole, &outerDisk));
    setDecimalsSetting(4);
    {
      // Only the console and the error output change; the decimals the run set
      // within the outer scope, its disk and its other services stay.
      const ScopedRunServices innerSet([&](RunServices& s) {
        s.console = &innerConsole;
        s.errorOutput = [&inner](std::string_view bytes) { inner.errors += bytes; };
      });
      EXPECT_EQ(&console(), &innerConsole);
      EXPECT_EQ(&disk(), &outerDisk);
      EXPECT_EQ(decimalsSetting(), 4);
      setDecimalsSetting(6);
      useEveryService();
    }
    EXPECT_EQ(&console(), &outerConsole);
    EXPECT_EQ(decimalsSetting(), 4);
    useEveryService();
  }
  EXPECT_EQ(inner.errors, "e");
  EXPECT_EQ(outer.errors, "e");
  EXPECT_EQ(outer.warnings, (std::vector<std::string>{"w", "w"}));
  EXPECT_EQ(outer.figures, 2);
  EXPECT_EQ(outer.failures, 2);
  // Without a scope: the silent console, the real disk, the starting decimals,
  // no warning sink, no result sink, no failure handler.
  EXPECT_NE(&console(), &outerConsole);
  EXPECT_NE(&disk(), &outerDisk);
  EXPECT_EQ(decimalsSetting(), 2);
  EXPECT_FALSE(runServices().warningSink);
  EXPECT_FALSE(runServices().resultSink);
  EXPECT_FALSE(runServices().failureHandler);
  EXPECT_FALSE(runServices().errorOutput);
}

}  // namespace
}  // namespace coword
