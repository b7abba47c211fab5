// The phases of the run, each wired to its subsystem with one line.
#pragma once

#include "app/run_sequence.h"
#include "corpus/line_tables.h"
#include "corpus/occurrence_matrix.h"
#include "corpus/word_list.h"
#include "stages/chisq_stage.h"
#include "stages/similarity_procedure.h"

namespace coword {

// All eight members of Phases are set here, so runSequence skips no step as unwired; each lambda
// only forwards to its subsystem's function.
inline Phases runPhases() {
  Phases phases;
  phases.setUpWordList = [] { setUpWordList(); };
  // Each lambda passes on only the run value its function uses: documentCount for conversion, line
  // tables and counting, and wordFileName for the word list.
  phases.convertDocuments = [](const RunValues& v) { return convertDocuments(v.documentCount); };
  phases.prepareWordList = [](const RunValues& v, const LeftOutWords& leftOut) {
    return prepareWordList(v.wordFileName, leftOut);
  };
  phases.makeLineTables = [](const RunValues& v, const DocumentsTakenAsEmpty& empty) {
    return prepareLineTables(v.documentCount, empty);
  };
  phases.createOccurrenceMatrix = [] { createOccurrenceMatrix(); };
  phases.countOccurrences = [](const RunValues& v, const DocumentsWithLongLines& longLines) {
    return countOccurrencesForAll(v.documentCount, longLines);
  };
  // Both stages get the same settings and overflow counts, by const reference.
  phases.cosineStage = [](const StageSettings& settings, const OverflowedCells& counts) {
    cosineStage(settings, counts);
  };
  phases.chisqStage = [](const StageSettings& settings, const OverflowedCells& counts) {
    chisqStage(settings, counts);
  };
  return phases;
}

}  // namespace coword
