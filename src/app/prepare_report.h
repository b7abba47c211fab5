// What `coword prepare` tells when it is done: per export file its format and
// what became of its records, the documents written, the terms kept, and the
// exact command that runs the analysis on the prepared folder.
#pragma once

#include <string>

#include "prepare/prepare_corpus.h"

namespace coword {

std::string prepareReport(const PrepareSummary& summary, const std::string& folder);

// Each problem of each file as a message line: "coword: FILE, line L
// (record R): reason".
std::string prepareProblems(const PrepareSummary& summary);

}  // namespace coword
