// The run's services: where the console, the disk, the failure handling, the
// error output, the result figures and the warnings go, what must happen
// before an unrecoverable error ends the process, and the run-wide settings the
// run starts with. Every floor reads them through runServices(); the program
// installs its set once for the run and a test installs its own for a scope,
// each with one ScopedRunServices that puts the previous set back whole.
#pragma once

#include <functional>
#include <vector>

#include "base/call_stack.h"
#include "base/error_output.h"
#include "base/failure.h"
#include "base/result_figures.h"
#include "base/warnings.h"

namespace coword {

class Console;
class Disk;

struct RunServices {
  Console* console = nullptr;  // null: the silent console
  Disk* disk = nullptr;        // null: the real disk
  // Empty: the default handling's silent rules, Break for every other failure.
  FailureHandler failureHandler;
  ErrorOutput errorOutput;  // empty: the standard error stream
  ResultSink resultSink;    // empty: the figures go nowhere
  WarningSink warningSink;  // empty: the warnings go nowhere
  // Reports an unrecoverable error (with the call levels active when it came)
  // and puts back what the run took over, just before the process ends;
  // empty: the report goes to the error output and nothing is put back.
  std::function<void(int number, const std::vector<CallLevel>& levels)> unrecoverableExit;
  // The decimals of quotients, powers, roots and logarithms (decimalsSetting);
  // the stages change it as the run goes on.
  int decimals = 2;
};

// The set in use.
const RunServices& runServices();

// Installs a changed copy of the set in use for as long as it lives, and puts
// the previous set back whole when it ends. Guards end in the reverse order of
// their making.
class ScopedRunServices {
 public:
  using Change = std::function<void(RunServices&)>;
  explicit ScopedRunServices(const Change& change);
  ~ScopedRunServices();
  ScopedRunServices(const ScopedRunServices&) = delete;
  ScopedRunServices& operator=(const ScopedRunServices&) = delete;

 private:
  RunServices previous_;
};

}  // namespace coword
