// The failure handling of a test: records every failure raised while it lives
// and answers it, from a script of decisions or with a function of the test's
// own; the run services it replaced come back when it ends.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/run_services.h"

namespace coword::testing {

class RecordingFailures {
 public:
  using Answer = std::function<FailureAnswer(const Failure&)>;

  // Answers from a script of decisions (the last one repeats; Break by
  // default); a decision the failure does not offer is taken as quitting. Zero
  // divisors keep their silent substitute, as in every run, unrecorded.
  explicit RecordingFailures(std::vector<Decision> script = {})
      : script_(std::move(script)), services_(handling()) {}
  // Records every failure, zero divisors too, and answers with `answer`.
  explicit RecordingFailures(Answer answer)
      : answer_(std::move(answer)), services_(handling()) {}
  RecordingFailures(const RecordingFailures&) = delete;
  RecordingFailures& operator=(const RecordingFailures&) = delete;

  const std::vector<Failure>& raised() const { return raised_; }
  // The messages of the failures raised, "Error SDF/1001  Open error: words.txt".
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const Failure& failure : raised_) texts.push_back(failureMessage(failure));
    return texts;
  }

 private:
  ScopedRunServices::Change handling() {
    return [this](RunServices& services) {
      services.failureHandler = [this](const Failure& failure) {
        if (answer_) {
          raised_.push_back(failure);
          return answer_(failure);
        }
        return fromScript(failure);
      };
    };
  }

  FailureAnswer fromScript(const Failure& failure) {
    if (failure.genericCode == kZeroDivisor && failure.canSubstitute) {
      return {Decision::Substitute, Number::integer(0)};
    }
    raised_.push_back(failure);
    Decision decision = Decision::Break;
    if (!script_.empty()) {
      decision = script_[std::min(next_, script_.size() - 1)];
      ++next_;
    }
    if ((decision == Decision::Retry && !failure.canRetry) ||
        (decision == Decision::Default && !failure.canDefault) ||
        decision == Decision::Substitute) {
      decision = Decision::Break;
    }
    return {decision, {}};
  }

  std::vector<Decision> script_;
  std::size_t next_ = 0;
  Answer answer_;
  std::vector<Failure> raised_;
  ScopedRunServices services_;  // last: the handler above uses the members before it
};

}  // namespace coword::testing
