// The observed/expected steps as the record-by-record definition states them,
// through the work areas one field at a time: one pass per word over whole
// tables. Slow by design; the stage must leave the same files, byte for byte,
// and raise the same failures in the same order.
#pragma once

namespace coword::testing {

// Expected values and chi-square tables, then the word statistics.
void referenceObservedTables();
// Empty-document removal.
void referenceRemoveEmptyDocuments();
// The ratio table, as the routine builds it after a yes.
void referenceRatioTable();

}  // namespace coword::testing
