// The observed/expected steps written the plain way, record by record through
// the work areas one field at a time (the stage's counterpart of
// tests/observed/reference_loops.h): one pass per word over whole tables.
// Slow by design; the stage must leave the same files, byte for byte,
// and raise the same failures in the same order.
#pragma once

#include "base/word_statistics.h"

namespace coword::testing {

// Expected values and chi-square tables, then the word statistics.
void referenceObservedTables();
// Empty-document removal.
void referenceRemoveEmptyDocuments();
// The ratio table, as the routine builds it after a yes.
void referenceRatioTable();
// The word statistics as words.dbf stores them, read back field by field.
WordStatistics referenceWordStatistics();

}  // namespace coword::testing
