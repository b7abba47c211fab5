/*
 * Lists the seven files that corpus preparation makes, each with a role for the run's file
 * catalogue. The converted copies and line tables are named by patterns with <k>, one file per
 * document.
 */
#include "corpus/corpus_files.h"

namespace coword {

std::vector<RunFile> corpusFiles() {
  return {
      {kWordListStructure, RunFileRole::Scratch},
      {kWordListTable, RunFileRole::Result},
      {kWordIndexFile, RunFileRole::Working},
      {kConvertedCopyPattern, RunFileRole::Working},
      {kLineTablePattern, RunFileRole::Working},
      {kMatrixStructure, RunFileRole::Scratch},
      {kOccurrenceMatrix, RunFileRole::Result},
  };
}

}  // namespace coword
