// A light stack of the procedures the run is inside, and the point each has
// reached, for the reports that end a run ("Called from ...", "Cancelled at:").
//
//   void cosineStage() {
//     ProcedureScope scope("COSINE");
//     scope.at(kResultTables);   // before each point worth naming in a report
//     ...
//   }
//
// The points are named constants of each procedure, never line numbers, so
// that what a report shows stays put when its source file changes.
#pragma once

#include <string>
#include <vector>

namespace coword {

struct CallLevel {
  std::string name;
  int line = 0;
  std::string module;  // source module, empty when unknown
};

class ProcedureScope {
 public:
  explicit ProcedureScope(std::string name, std::string module = {});
  ~ProcedureScope();
  ProcedureScope(const ProcedureScope&) = delete;
  ProcedureScope& operator=(const ProcedureScope&) = delete;

  // Records the point (the procedure's number for it) the procedure has reached.
  void at(int line);

 private:
  std::size_t depth_;
};

// The active levels, innermost first.
std::vector<CallLevel> activeCallLevels();

}  // namespace coword
