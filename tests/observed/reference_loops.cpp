#include "observed/reference_loops.h"

#include <functional>

#include "base/number.h"

namespace coword::testing {
namespace {

std::string put(const Number& value, int width, int decimals, const std::string& what,
                std::vector<std::string>& overflows) {
  std::string text(static_cast<std::size_t>(width), ' ');
  if (!numberToField(value, width, decimals, text.data())) overflows.push_back(what);
  return text;
}

Number get(const std::string& text, int width, int decimals) {
  return fieldToNumber(text, width, decimals);
}

Number cell(const std::string& text) { return get(text, 12, 6); }

}  // namespace

std::string fieldNameOf(int word) {
  std::string name = std::to_string(word + 1);
  name.insert(name.begin(), 'V');
  return name;
}

ReferenceTables runReferenceLoops(const Counts& counts) {
  ReferenceTables out;
  const std::size_t documents = counts.size();
  const std::size_t words = documents > 0 ? counts[0].size() : 0;
  auto& overflows = out.overflows;
  auto where = [](const char* table, const std::string& field, std::size_t record) {
    return std::string(table) + " " + field + " " + std::to_string(record + 1);
  };

  // The occurrence matrix as its fields hold it.
  TextTable matrix(documents);
  std::vector<std::string> ignored;
  for (std::size_t d = 0; d < documents; ++d) {
    for (std::size_t w = 0; w < words; ++w) {
      matrix[d].push_back(put(Number::integer(counts[d][w]), 7, 0, "", ignored));
    }
  }
  const Number D = Number::integer(static_cast<std::int64_t>(documents));
  const Number L = naturalLog(D) / naturalLog(Number::integer(2));

  // Counts appended into the wide cells, ROWMARGIN blank.
  TextTable& chisq = out.chiSquare;
  chisq.assign(documents, {});
  for (std::size_t d = 0; d < documents; ++d) {
    for (std::size_t w = 0; w < words; ++w) {
      chisq[d].push_back(put(get(matrix[d][w], 7, 0), 12, 6,
                             where("chisq", fieldNameOf(static_cast<int>(w)), d), overflows));
    }
    chisq[d].push_back(std::string(8, ' '));
  }
  // Row totals over every field, ROWMARGIN included.
  for (std::size_t d = 0; d < documents; ++d) {
    Number sum = Number::integer(0);
    for (std::size_t w = 0; w < words; ++w) sum = sum + cell(chisq[d][w]);
    sum = sum + get(chisq[d][words], 8, 0);
    chisq[d][words] = put(sum, 8, 0, where("chisq", "ROWMARGIN", d), overflows);
  }
  Number T = Number::integer(0);
  for (std::size_t d = 0; d < documents; ++d) T = T + get(chisq[d][words], 8, 0);
  out.difference = out.expected = out.firstRatio = out.tfidf = chisq;

  const Number zero = Number::integer(0);
  for (std::size_t w = 0; w < words; ++w) {
    const std::string field = fieldNameOf(static_cast<int>(w));
    Number C = Number::integer(0);
    for (std::size_t d = 0; d < documents; ++d) C = C + get(matrix[d][w], 7, 0);
    auto pass = [&](TextTable& table, const char* name,
                    const std::function<bool(const Number&, const Number&, Number&)>& change) {
      for (std::size_t d = 0; d < documents; ++d) {
        const Number e = get(table[d][words], 8, 0) * C / T;
        Number value;
        if (change(cell(table[d][w]), e, value)) {
          table[d][w] = put(value, 12, 6, where(name, field, d), overflows);
        }
      }
    };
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
      if (get(matrix[d][w], 7, 0) > zero) df = df + Number::integer(1);
    }
    if (df == zero) {
      for (std::size_t d = 0; d < documents; ++d) {
        out.tfidf[d][w] = put(zero, 12, 6, where("tfidf", field, d), overflows);
      }
      continue;
    }
    const Number idf = L - naturalLog(df) / naturalLog(Number::integer(2));
    for (std::size_t d = 0; d < documents; ++d) {
      out.tfidf[d][w] = put(cell(out.tfidf[d][w]) * idf, 12, 6, where("tfidf", field, d), overflows);
    }
  }

  // Word statistics, one word record after the other, each sum over a whole table.
  for (std::size_t w = 0; w < words; ++w) {
    Number frequency = zero, chiSquare = zero, difference = zero, tfidf = zero, ratio = zero;
    for (std::size_t d = 0; d < documents; ++d) frequency = frequency + get(matrix[d][w], 7, 0);
    for (std::size_t d = 0; d < documents; ++d) chiSquare = chiSquare + cell(out.chiSquare[d][w]);
    for (std::size_t d = 0; d < documents; ++d) {
      difference = difference + absolute(cell(out.difference[d][w]));
    }
    for (std::size_t d = 0; d < documents; ++d) tfidf = tfidf + cell(out.tfidf[d][w]);
    for (std::size_t d = 0; d < documents; ++d) ratio = ratio + cell(out.firstRatio[d][w]);
    const std::string record = std::to_string(w + 1);
    out.statistics.push_back({put(frequency, 8, 0, "words WORDFRQ " + record, overflows),
                              put(chiSquare, 12, 6, "words CHI_SQ " + record, overflows),
                              put(difference, 12, 6, "words OBS_EXP " + record, overflows),
                              put(tfidf, 12, 6, "words TFIDF " + record, overflows),
                              put(ratio, 12, 6, "words OBSEXP " + record, overflows)});
  }
  return out;
}

void removeEmptyDocuments(Counts& counts, TextTable& expected) {
  Counts keptCounts;
  TextTable keptExpected;
  for (std::size_t d = 0; d < expected.size(); ++d) {
    if (get(expected[d].back(), 8, 0) == Number::integer(0)) continue;
    keptCounts.push_back(counts[d]);
    keptExpected.push_back(expected[d]);
  }
  counts = keptCounts;
  expected = keptExpected;
}

TextTable runReferenceRatioLoops(const Counts& counts, const TextTable& expected,
                                 std::vector<std::string>& overflows) {
  TextTable ratio(counts.size());
  for (std::size_t d = 0; d < counts.size(); ++d) {
    for (std::size_t w = 0; w < counts[d].size(); ++w) {
      std::vector<std::string> ignored;
      const Number o = get(put(Number::integer(counts[d][w]), 7, 0, "", ignored), 7, 0);
      ratio[d].push_back(put(o / cell(expected[d][w]), 11, 3,
                             "obsexp " + fieldNameOf(static_cast<int>(w)) + " " + std::to_string(d + 1),
                             overflows));
    }
  }
  return ratio;
}

}  // namespace coword::testing
