// What the fuzz targets share: a property that must hold (a broken one is a
// finding, so it aborts with a message libFuzzer keeps next to the input), and
// a failure handler that records every failure and gives each one up where it
// can, so that a bad input ends in a failure, never in a retry loop.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/run_services.h"

namespace coword::fuzzing {

[[noreturn]] inline void broken(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

inline void require(bool holds, const std::string& what) {
  if (!holds) broken(what);
}

class RecordedFailures {
 public:
  RecordedFailures()
      : services_([this](RunServices& services) {
          services.failureHandler = [this](const Failure& failure) {
            failures.push_back(failure);
            return FailureAnswer{failure.canDefault ? Decision::Default : Decision::Break, {}};
          };
        }) {}
  RecordedFailures(const RecordedFailures&) = delete;
  RecordedFailures& operator=(const RecordedFailures&) = delete;

  // Any failure recorded is unexpected here.
  void requireNone(const std::string& where) const {
    if (!failures.empty())
      broken(where + ": unexpected failure \"" + failureMessage(failures[0]) + "\"");
  }

  std::vector<Failure> failures;

 private:
  ScopedRunServices services_;
};

}  // namespace coword::fuzzing
