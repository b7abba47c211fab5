// The phases of the run, each wired to its subsystem with one line.
#pragma once

#include "app/run_sequence.h"
#include "corpus/line_tables.h"
#include "corpus/occurrence_matrix.h"
#include "corpus/word_list.h"
#include "stages/chisq_stage.h"
#include "stages/similarity_procedure.h"

namespace coword {

inline Phases runPhases() {
  Phases phases;
  phases.setUpWordList = [] { setUpWordList(); };
  phases.convertDocuments = [](const RunValues& v) {
    convertDocuments(lastDocument(v.documentCount));
  };
  phases.prepareWordList = [](const RunValues& v) { prepareWordList(v.wordFileName); };
  phases.makeLineTables = [](const RunValues& v) {
    prepareLineTables(lastDocument(v.documentCount));
  };
  phases.createOccurrenceMatrix = [] { createOccurrenceMatrix(); };
  phases.countOccurrences = [](const RunValues& v) {
    countOccurrencesForAll(lastDocument(v.documentCount));
  };
  phases.cosineStage = [] { cosineStage(); };
  phases.chisqStage = [] { chisqStage(); };
  return phases;
}

}  // namespace coword
