// The observed/expected tables, the word statistics and the ratio table
// computed the plain, record-by-record way: one pass per word over whole
// tables, every value through the value model and every cell through its
// field text. Slow by design; the fast computation must
// produce the same texts and meet its overflows in the same order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/number.h"

namespace coword::testing {

// Values too wide for their fields, by "table field record" (record from 1).
using KeptValues = std::map<std::string, Number>;

using Counts = std::vector<std::vector<std::int64_t>>;  // [document][word]
using TextTable = std::vector<std::vector<std::string>>;  // [record][field]

struct ReferenceTables {
  // chisq, obs_exp (difference), expected, obsexp (first ratio), tfidf: each
  // record's cells followed by its row total as the last field.
  TextTable chiSquare, difference, expected, firstRatio, tfidf;
  // Per word: WORDFRQ, CHI_SQ, OBS_EXP, TFIDF, OBSEXP texts.
  std::vector<std::vector<std::string>> statistics;
  // Fields that did not fit, as "table field record" (record from 1), in the
  // order the loops met them. Every later read of such a field takes the
  // value that did not fit.
  std::vector<std::string> overflows;
  // The expected values and row totals of "expected" that did not fit.
  KeptValues keptExpected;
};

ReferenceTables runReferenceLoops(const Counts& counts);

// The ratio table from the occurrence matrix and the expected-value table as
// left after empty documents were removed, with the expected table's kept
// values. Overflows as "obsexp field record".
TextTable runReferenceRatioLoops(const Counts& counts, const TextTable& expected,
                                 const KeptValues& keptExpected, std::vector<std::string>& overflows);

// The occurrence matrix and the expected-value table without their empty
// documents (a row total kept as too wide counts as it is); the kept values
// follow their records.
void removeEmptyDocuments(Counts& counts, TextTable& expected, KeptValues& keptExpected);

std::string fieldNameOf(int word);  // "V1" for word 0

}  // namespace coword::testing
