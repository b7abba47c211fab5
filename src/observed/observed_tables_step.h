// The first two steps of the observed/expected stage: the chi-square,
// expected-value, difference, first ratio and tf-idf tables from the
// occurrence matrix, and the word list rebuilt with the per-word statistics.
#pragma once

#include "base/word_statistics.h"
#include "table/overflowed_cells.h"

namespace coword {

struct ObservedTables {
  // As words.dbf stores them (none when the word list could not be rebuilt).
  WordStatistics statistics;
  // The expected values and row totals too wide for the fields of
  // "expected.dbf", which the ratio table reads.
  OverflowedCells keptExpected;
};

// Writes "chisq.dbf", "expected.dbf", "obs_exp.dbf", "obsexp.dbf" and
// "tfidf.dbf" (structure through "temp.dbf") and rebuilds "words.dbf" with
// WORDFRQ, CHI_SQ, OBS_EXP, OBSEXP and TFIDF. The difference and first ratio
// tables, which the next step deletes unread, get their records only when a
// value too wide is raised. Expects no table open; leaves
// matrix, chisq, obs_exp, tfidf, words, expected and obsexp open in areas 1
// to 7. `counts`: the counts too wide for the fields of "matrix.dbf", which
// are read in place of their asterisks.
ObservedTables buildObservedTables(const OverflowedCells& counts = {});

}  // namespace coword
