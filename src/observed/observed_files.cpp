#include "observed/observed_files.h"

namespace coword {

std::vector<RunFile> observedFiles() {
  return {
      {kChisqTable, RunFileRole::Result},
      {kDifferenceTable, RunFileRole::Transient},
      {kExpectedTable, RunFileRole::Result},
      {kRatioTable, RunFileRole::Result},
      {kTfidfTable, RunFileRole::Result},
      // While words.dbf is rebuilt it holds the only whole word list.
      {kWordListCopy, RunFileRole::Backup},
      {kStageStructure, RunFileRole::Scratch},
  };
}

}  // namespace coword
