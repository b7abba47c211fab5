// Installs a failure handler for one test: it records every failure raised and
// answers from a script of decisions (the last one repeats; Break by default).
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/failure.h"

namespace coword::testing {

class ScriptedFailures {
 public:
  explicit ScriptedFailures(std::vector<Decision> script = {}) : script_(std::move(script)) {
    previous_ = installFailureHandler([this](const Failure& failure) { return answer(failure); });
  }
  ~ScriptedFailures() { installFailureHandler(std::move(previous_)); }
  ScriptedFailures(const ScriptedFailures&) = delete;
  ScriptedFailures& operator=(const ScriptedFailures&) = delete;

  const std::vector<Failure>& raised() const { return raised_; }

 private:
  Resolution answer(const Failure& failure) {
    // Zero divisors keep their silent substitute, as in every run, unrecorded.
    if (failure.genericCode == kZeroDivisor && failure.canSubstitute) {
      return {Decision::Substitute, Number::integer(0)};
    }
    raised_.push_back(failure);
    Decision decision = Decision::Break;
    if (!script_.empty()) {
      decision = script_[std::min(next_, script_.size() - 1)];
      ++next_;
    }
    // A decision the failure does not offer is taken as quitting.
    if ((decision == Decision::Retry && !failure.canRetry) ||
        (decision == Decision::Default && !failure.canDefault) ||
        decision == Decision::Substitute) {
      decision = Decision::Break;
    }
    return {decision, {}};
  }

  std::vector<Decision> script_;
  std::size_t next_ = 0;
  std::vector<Failure> raised_;
  FailureHandler previous_;
};

}  // namespace coword::testing
