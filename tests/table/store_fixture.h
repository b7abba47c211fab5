// What the table store's tests share: a fresh working directory per test and
// a failure handler that records every failure and answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/run_services.h"
#include "support/scratch_directory.h"
#include "table/work_areas.h"

namespace coword::testing {

class StoreTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    resetNetworkErrorFlag();
    handling_.emplace([this](RunServices& services) {
      services.failureHandler = [this](const Failure& failure) {
        failures.push_back(failure);
        return answer ? answer(failure) : defaultFailureHandling(failure, quitAlways);
      };
    });
  }

  void TearDown() override {
    handling_.reset();
    ScratchDirectoryTest::TearDown();
  }

  static int quitAlways(const Failure&, const std::vector<std::string>&) { return 0; }

  // The single failure raised since the last call, checked and forgotten.
  Failure onlyFailure() {
    EXPECT_EQ(failures.size(), 1u);
    Failure failure = failures.empty() ? Failure{} : failures.back();
    failures.clear();
    return failure;
  }

  // Every failure raised; the test may set `answer` to decide them, else the
  // default handling decides and quits where it would ask.
  std::vector<Failure> failures;
  std::function<FailureAnswer(const Failure&)> answer;

 private:
  std::optional<ScopedRunServices> handling_;
};

inline FailureAnswer decide(Decision decision) { return {decision, {}}; }

}  // namespace coword::testing
