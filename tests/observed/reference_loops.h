// The observed/expected tables, the word statistics and the ratio table
// computed the plain, record-by-record way: one pass per word over whole
// tables, every value through the value model and every cell through its
// field text. Slow by design; the fast computation must
// produce the same texts and meet its overflows in the same order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace coword::testing {

using Counts = std::vector<std::vector<std::int64_t>>;  // [document][word]
using TextTable = std::vector<std::vector<std::string>>;  // [record][field]

struct ReferenceTables {
  // chisq, obs_exp (difference), expected, obsexp (first ratio), tfidf: each
  // record's cells followed by its row total as the last field.
  TextTable chiSquare, difference, expected, firstRatio, tfidf;
  // Per word: WORDFRQ, CHI_SQ, OBS_EXP, TFIDF, OBSEXP texts.
  std::vector<std::vector<std::string>> statistics;
  // Fields that did not fit, as "table field record" (record from 1), in the
  // order the loops met them.
  std::vector<std::string> overflows;
};

ReferenceTables runReferenceLoops(const Counts& counts);

// The ratio table from the occurrence matrix and the expected-value table as
// left after empty documents were removed. Overflows as "obsexp field record".
TextTable runReferenceRatioLoops(const Counts& counts, const TextTable& expected,
                                 std::vector<std::string>& overflows);

// The occurrence matrix and the expected-value table without their empty documents.
void removeEmptyDocuments(Counts& counts, TextTable& expected);

std::string fieldNameOf(int word);  // "V1" for word 0

}  // namespace coword::testing
