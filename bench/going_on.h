// The failure handling of a benchmark: it measures the work, not a dialogue,
// so every failure is answered as a user who goes on would answer it: a
// substitute of 0 where one is offered, else the default, else quitting.
#pragma once

#include "base/failure.h"
#include "base/number.h"
#include "base/run_services.h"

namespace coword::bench {

inline void goOnThroughFailures(RunServices& services) {
  services.failureHandler = [](const Failure& failure) -> FailureAnswer {
    if (failure.canSubstitute) return {Decision::Substitute, Number::integer(0)};
    if (failure.canDefault) return {Decision::Default, {}};
    return {Decision::Break, {}};
  };
}

}  // namespace coword::bench
