// The candidate terms of the documents' text: sequences of one to four words
// inside a run that neither begin nor end with a stopword, each identified by
// its words' normalised forms, so that "Networks" and "network" or "co-word"
// and "coword" are one candidate.
#pragma once

#include <cstdint>

#include "prepare/candidate_counts.h"
#include "prepare/word_runs.h"

namespace coword {

// Counts the candidates of every length. A sequence is counted exactly only
// when both of its shorter sequences occur in at least `minimumDocuments`
// documents and the document frequency sketch does not rule it out, so the
// rarer longer sequences are left out of the result rather than counted.
// Listed: every single word in two documents or more (or the minimum, when
// lower), and the longer sequences counted exactly.
CandidateCounts countTextCandidates(const WordRuns& runs, std::uint32_t minimumDocuments);

}  // namespace coword
