// A scratch working directory for the corpus phases, with the run-wide state
// they touch (work areas, console, failure handling) put back afterwards.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"
#include "base/failure.h"
#include "base/trailing_blanks.h"
#include "support/scratch_directory.h"
#include "table/work_areas.h"

namespace coword::testing {

class CorpusDirectory : public ScratchDirectoryTest {
 protected:
  void TearDown() override {
    workAreas().closeAllAreas();
    installConsole(nullptr);
    installFailureHandler(previousHandler_);
    ScratchDirectoryTest::TearDown();
  }

  // Answers every failure with `decision` and keeps what was raised.
  void answerFailuresWith(Decision decision) {
    previousHandler_ = installFailureHandler([this, decision](const Failure& failure) {
      raised_.push_back(failure);
      return Resolution{decision, Number()};
    });
  }
  const std::vector<Failure>& raised() const { return raised_; }

  // The values of a character field in every record of a closed table file,
  // without trailing blanks.
  static std::vector<std::string> column(const std::string& table, const std::string& field) {
    WorkAreas& db = workAreas();
    db.selectArea(db.freeArea());
    db.openTable(table);
    std::vector<std::string> values;
    db.forEachRecord([&] {
      values.emplace_back(withoutTrailingBlanks(db.getField(field).text()));
    });
    db.closeArea();
    return values;
  }

 private:
  FailureHandler previousHandler_;
  std::vector<Failure> raised_;
};

}  // namespace coword::testing
