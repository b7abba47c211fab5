// A scratch working directory for the corpus phases, with the work areas they
// touch closed afterwards.
#pragma once

#include <string>
#include <vector>

#include "base/trailing_blanks.h"
#include "support/scratch_directory.h"
#include "table/work_areas.h"

namespace coword::testing {

class CorpusDirectory : public ScratchDirectoryTest {
 protected:
  void TearDown() override {
    workAreas().closeAllAreas();
    ScratchDirectoryTest::TearDown();
  }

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
};

}  // namespace coword::testing
