// Two pieces of work run at once: the later on a thread of its own, the
// earlier on the caller's.
#pragma once

#include <exception>
#include <thread>

namespace coword {

// Returns once both have ended, whatever either threw: a thread left running
// would outlive what the work refers to. Throws what the earlier threw, or
// else what the later threw.
template <typename Earlier, typename Later>
void runSideBySide(Earlier earlier, Later later) {
  std::exception_ptr laterFailure;
  std::thread laterThread([&] {
    try {
      later();
    } catch (...) {
      laterFailure = std::current_exception();
    }
  });
  try {
    earlier();
  } catch (...) {
    laterThread.join();
    throw;
  }
  laterThread.join();
  if (laterFailure) std::rethrow_exception(laterFailure);
}

}  // namespace coword
