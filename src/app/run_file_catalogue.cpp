/*
 * Builds the catalogue by adding the file lists of the corpus, the stages, the observed tables and
 * the crash log, in that order.
 */
#include "app/run_file_catalogue.h"

#include "corpus/corpus_files.h"
#include "observed/observed_files.h"
#include "stages/stage_files.h"
#include "ui/unrecoverable.h"

namespace coword {

FileCatalogue runFileCatalogue() {
  FileCatalogue catalogue;
  catalogue.add(corpusFiles());
  catalogue.add(stageFiles());
  catalogue.add(observedFiles());
  catalogue.add(crashLogFiles());
  return catalogue;
}

}  // namespace coword
