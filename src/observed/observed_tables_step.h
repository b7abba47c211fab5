// The first two steps of the observed/expected stage: the chi-square,
// expected-value, difference, first ratio and tf-idf tables from the
// occurrence matrix, and the word list rebuilt with the per-word statistics.
#pragma once

#include "base/word_statistics.h"

namespace coword {

// Writes "chisq.dbf", "expected.dbf", "obs_exp.dbf", "obsexp.dbf" and
// "tfidf.dbf" (structure through "temp.dbf") and rebuilds "words.dbf" with
// WORDFRQ, CHI_SQ, OBS_EXP, OBSEXP and TFIDF. Expects no table open; leaves
// matrix, chisq, obs_exp, tfidf, words, expected and obsexp open in areas 1
// to 7. Returns the word statistics as words.dbf stores them (none when the
// word list could not be rebuilt).
WordStatistics buildObservedTables();

}  // namespace coword
