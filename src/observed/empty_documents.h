// Removal of the documents without any word occurrence from the occurrence
// matrix and the expected-value table, after the intermediate difference and
// first ratio tables are deleted. The chi-square and tf-idf tables keep every
// document.
#pragma once

namespace coword {

// Expects the observed/expected tables open or not; leaves no table open.
void removeEmptyDocuments();

}  // namespace coword
