/*
 * Recomputes the analysis tables cell by cell, writing every intermediate value into a fixed-width
 * text field and reading it back, so rounding and overflow happen wherever a field-based
 * computation meets them. put writes a value and records an overflow, and get reads a field. Both
 * share one map of values that did not fit, keyed "table field record", and every read consults
 * that map first. runReferenceLoops builds the count matrix, the five per-document tables and the
 * word statistics in one fixed order. removeEmptyDocuments then drops documents whose expected row
 * total is zero, and runReferenceRatioLoops builds the ratio table from what is left, carrying the
 * kept values along.
 */
#include "observed/reference_loops.h"

#include <functional>
#include <map>

#include "base/number.h"

namespace coword::testing {
namespace {

// The values too wide for their fields, by "table field record": every later
// read of such a cell takes the value, not the 0 its asterisks read as.
using KeptValues = std::map<std::string, Number>;

// Formats value into a field of width characters with decimals places, starting from blanks. The
// old kept entry is erased first, so a value that now fits replaces one that overflowed earlier.
// On overflow the key is appended to overflows and the full value is kept, so readers get it
// instead of the field text.
std::string put(const Number& value, int width, int decimals, const std::string& what,
                std::vector<std::string>& overflows, KeptValues& kept) {
  std::string text(static_cast<std::size_t>(width), ' ');
  kept.erase(what);
  if (!numberToField(value, width, decimals, text.data())) {
    overflows.push_back(what);
    kept.emplace(what, value);
  }
  return text;
}

// A kept value for the key wins; otherwise the text is parsed with the same width and decimals it
// was written with.
Number get(const std::string& text, int width, int decimals, const std::string& what,
           const KeptValues& kept) {
  const auto found = kept.find(what);
  return found != kept.end() ? found->second : fieldToNumber(text, width, decimals);
}

}  // namespace

// Word numbers start at 0 and field names at 1, so word 4 becomes "V5".
std::string fieldNameOf(int word) {
  std::string name = std::to_string(word + 1);
  name.insert(name.begin(), 'V');
  return name;
}

ReferenceTables runReferenceLoops(const Counts& counts) {
  ReferenceTables out;
  const std::size_t documents = counts.size();
  // The word count comes from the first document and is used for every row; with no documents
  // there are no words and every output table stays empty.
  const std::size_t words = documents > 0 ? counts[0].size() : 0;
  auto& overflows = out.overflows;
  auto where = [](const char* table, const std::string& field, std::size_t record) {
    return std::string(table) + " " + field + " " + std::to_string(record + 1);
  };
  KeptValues kept;
  auto cell = [&](const std::string& text, const char* table, const std::string& field,
                  std::size_t d) { return get(text, 12, 6, where(table, field, d), kept); };
  auto margin = [&](const std::string& text, const char* table, std::size_t d) {
    return get(text, 8, 0, where(table, "ROWMARGIN", d), kept);
  };

  // The occurrence matrix as its fields hold it.
  TextTable matrix(documents);
  // Overflows of the count matrix go into this list and are never reported, but their values are
  // still kept and read back by count.
  std::vector<std::string> ignored;
  // Reads a count back from its 7-wide matrix field, so all later arithmetic uses the count as the
  // field holds it.
  auto count = [&](std::size_t d, std::size_t w) {
    return get(matrix[d][w], 7, 0, where("matrix", fieldNameOf(static_cast<int>(w)), d), kept);
  };
  for (std::size_t d = 0; d < documents; ++d) {
    for (std::size_t w = 0; w < words; ++w) {
      matrix[d].push_back(put(Number::integer(counts[d][w]), 7, 0,
                              where("matrix", fieldNameOf(static_cast<int>(w)), d), ignored, kept));
    }
  }
  const Number D = Number::integer(static_cast<std::int64_t>(documents));
  // L is the base-2 logarithm of the document count, the first term of each word's idf below.
  const Number L = naturalLog(D) / naturalLog(Number::integer(2));

  // Counts appended into the wide cells, ROWMARGIN blank.
  TextTable& chisq = out.chiSquare;
  chisq.assign(documents, {});
  for (std::size_t d = 0; d < documents; ++d) {
    for (std::size_t w = 0; w < words; ++w) {
      // Each count is rewritten as a 12-wide, 6-decimal cell; a count too wide for it is reported
      // and kept under its chisq key.
      chisq[d].push_back(put(count(d, w), 12, 6, where("chisq", fieldNameOf(static_cast<int>(w)), d),
                             overflows, kept));
    }
    // The blank total field is read as part of the sum below before the total overwrites it.
    chisq[d].push_back(std::string(8, ' '));
  }
  // Row totals over every field, ROWMARGIN included.
  for (std::size_t d = 0; d < documents; ++d) {
    Number sum = Number::integer(0);
    for (std::size_t w = 0; w < words; ++w) {
      sum = sum + cell(chisq[d][w], "chisq", fieldNameOf(static_cast<int>(w)), d);
    }
    sum = sum + margin(chisq[d][words], "chisq", d);
    // T below sums these 8-wide total fields as read back, kept values included.
    chisq[d][words] = put(sum, 8, 0, where("chisq", "ROWMARGIN", d), overflows, kept);
  }
  Number T = Number::integer(0);
  for (std::size_t d = 0; d < documents; ++d) T = T + margin(chisq[d][words], "chisq", d);
  // All four tables start as copies of this one, counts and totals included; the passes below
  // rewrite one word column at a time, and tfidf multiplies its copied count in place.
  out.difference = out.expected = out.firstRatio = out.tfidf = chisq;
  // The copies keep what the chi-square table keeps.
  for (const auto& [what, value] : KeptValues(kept)) {
    if (what.rfind("chisq ", 0) != 0) continue;
    for (const char* copy : {"obs_exp ", "expected ", "obsexp ", "tfidf "}) {
      kept.emplace(copy + what.substr(6), value);
    }
  }

  const Number zero = Number::integer(0);
  for (std::size_t w = 0; w < words; ++w) {
    const std::string field = fieldNameOf(static_cast<int>(w));
    Number C = Number::integer(0);
    for (std::size_t d = 0; d < documents; ++d) C = C + count(d, w);
    auto pass = [&](TextTable& table, const char* name,
                    const std::function<bool(const Number&, const Number&, Number&)>& change) {
      for (std::size_t d = 0; d < documents; ++d) {
        // The row total from this table's own ROWMARGIN field, times C, over T. With row totals 4
        // and 2 (T = 6) and a column total of 3, document 0 gets e = 4·3/6 = 2. An observed 1
        // there then gives chi-square (1−2)²/2 = 0.5, difference −1 and ratio 0.5.
        const Number e = margin(table[d][words], name, d) * C / T;
        Number value;
        // A cell is rewritten only when change returns true; otherwise it keeps the count copied
        // into it, which happens in chisq when e is not positive.
        if (change(cell(table[d][w], name, field, d), e, value)) {
          table[d][w] = put(value, 12, 6, where(name, field, d), overflows, kept);
        }
      }
    };
    // For each word the passes run chisq, obs_exp, expected and obsexp, each over all documents,
    // and then tfidf; this fixes the order in which overflows are listed.
    pass(out.chiSquare, "chisq", [&](const Number& o, const Number& e, Number& v) {
      if (!(e > zero)) return false;
      v = (o - e) * (o - e) / e;
      return true;
    });
    pass(out.difference, "obs_exp", [](const Number& o, const Number& e, Number& v) {
      v = o - e;
      return true;
    });
    pass(out.expected, "expected", [](const Number&, const Number& e, Number& v) {
      v = e;
      return true;
    });
    pass(out.firstRatio, "obsexp", [&](const Number& o, const Number& e, Number& v) {
      v = e > zero ? o / e : zero;
      return true;
    });
    Number df = Number::integer(0);
    for (std::size_t d = 0; d < documents; ++d) {
      // df counts the documents in which the word occurs at least once.
      if (count(d, w) > zero) df = df + Number::integer(1);
    }
    // A word found in no document gets 0 in every tfidf cell and skips the idf, so no logarithm of
    // zero is taken.
    if (df == zero) {
      for (std::size_t d = 0; d < documents; ++d) {
        out.tfidf[d][w] = put(zero, 12, 6, where("tfidf", field, d), overflows, kept);
      }
      continue;
    }
    // idf = log2(D) − log2(df): with 8 documents and df 2 it is 3 − 1 = 2, so a copied count of 3
    // becomes 6.
    const Number idf = L - naturalLog(df) / naturalLog(Number::integer(2));
    for (std::size_t d = 0; d < documents; ++d) {
      out.tfidf[d][w] = put(cell(out.tfidf[d][w], "tfidf", field, d) * idf, 12, 6,
                            where("tfidf", field, d), overflows, kept);
    }
  }

  // Word statistics, one word record after the other, each sum over a whole table.
  for (std::size_t w = 0; w < words; ++w) {
    const std::string field = fieldNameOf(static_cast<int>(w));
    Number frequency = zero, chiSquare = zero, difference = zero, tfidf = zero, ratio = zero;
    for (std::size_t d = 0; d < documents; ++d) frequency = frequency + count(d, w);
    for (std::size_t d = 0; d < documents; ++d) {
      chiSquare = chiSquare + cell(out.chiSquare[d][w], "chisq", field, d);
    }
    for (std::size_t d = 0; d < documents; ++d) {
      // Differences are summed as absolute values, so positive and negative deviations do not
      // cancel.
      difference = difference + absolute(cell(out.difference[d][w], "obs_exp", field, d));
    }
    for (std::size_t d = 0; d < documents; ++d) tfidf = tfidf + cell(out.tfidf[d][w], "tfidf", field, d);
    for (std::size_t d = 0; d < documents; ++d) {
      ratio = ratio + cell(out.firstRatio[d][w], "obsexp", field, d);
    }
    const std::string record = std::to_string(w + 1);
    // A braced list is evaluated left to right, so a word's overflows are listed WORDFRQ, CHI_SQ,
    // OBS_EXP, TFIDF, then OBSEXP.
    out.statistics.push_back({put(frequency, 8, 0, "words WORDFRQ " + record, overflows, kept),
                              put(chiSquare, 12, 6, "words CHI_SQ " + record, overflows, kept),
                              put(difference, 12, 6, "words OBS_EXP " + record, overflows, kept),
                              put(tfidf, 12, 6, "words TFIDF " + record, overflows, kept),
                              put(ratio, 12, 6, "words OBSEXP " + record, overflows, kept)});
  }
  // Of all kept values, only those of the expected table are returned.
  for (const auto& [what, value] : kept) {
    if (what.rfind("expected ", 0) == 0) out.keptExpected.emplace(what, value);
  }
  return out;
}

namespace {

// The kept values of a table's record d (from 0) moved to record `to`.
void renumber(const std::string& table, std::size_t d, std::size_t to, const KeptValues& from,
              KeptValues& into) {
  // Takes entries whose key starts with the table's prefix and ends, after its last blank, with
  // the record number d+1. With d = 2 and to = 0, "expected V2 3" becomes "expected V2 1".
  const std::string prefix = table + " ";
  for (const auto& [what, value] : from) {
    const std::size_t blank = what.rfind(' ');
    if (what.rfind(prefix, 0) != 0 || what.substr(blank + 1) != std::to_string(d + 1)) continue;
    std::string moved = what.substr(0, blank + 1);
    moved += std::to_string(to + 1);
    into.emplace(moved, value);
  }
}

}  // namespace

void removeEmptyDocuments(Counts& counts, TextTable& expected, KeptValues& keptExpected) {
  Counts keptCounts;
  TextTable expectedLeft;
  KeptValues renumbered;
  // The row total is read from the last field, or from keptExpected when it was too wide; a total
  // equal to zero drops the document.
  for (std::size_t d = 0; d < expected.size(); ++d) {
    if (get(expected[d].back(), 8, 0, "expected ROWMARGIN " + std::to_string(d + 1), keptExpected) ==
        Number::integer(0)) {
      continue;
    }
    // The record's new number is the count of rows kept so far; kept values of dropped rows are
    // never copied into renumbered.
    renumber("expected", d, expectedLeft.size(), keptExpected, renumbered);
    keptCounts.push_back(counts[d]);
    expectedLeft.push_back(expected[d]);
  }
  // All three are replaced together, so counts, expected rows and kept keys keep matching record
  // numbers.
  counts = keptCounts;
  expected = expectedLeft;
  keptExpected = renumbered;
}

TextTable runReferenceRatioLoops(const Counts& counts, const TextTable& expected,
                                 const KeptValues& keptExpected, std::vector<std::string>& overflows) {
  TextTable ratio(counts.size());
  // A local copy, so the matrix and ratio entries written below do not reach the caller.
  KeptValues kept = keptExpected;
  for (std::size_t d = 0; d < counts.size(); ++d) {
    for (std::size_t w = 0; w < counts[d].size(); ++w) {
      std::vector<std::string> ignored;
      const std::string record = std::to_string(d + 1);
      const std::string field = fieldNameOf(static_cast<int>(w));
      const std::string countAt = "matrix " + field + " " + record;
      // Writes the count into a 7-wide field and reads it back, taking the kept count when it did
      // not fit; that overflow goes into ignored and is not reported.
      const Number o = get(put(Number::integer(counts[d][w]), 7, 0, countAt, ignored, kept), 7, 0,
                           countAt, kept);
      const Number e = get(expected[d][w], 12, 6, "expected " + field + " " + record, kept);
      // The ratio field is 11 wide with 3 decimals, and its overflows go to the caller as "obsexp
      // field record".
      ratio[d].push_back(put(o / e, 11, 3, "obsexp " + field + " " + record, overflows, kept));
    }
  }
  return ratio;
}

}  // namespace coword::testing
