// Word networks made up for tests and benchmarks, shaped like real ones:
// words fall into topics, a few words are frequent and most are rare, and each
// document mixes one to three topics. The tables are computed from the made-up
// counts the way the similarity procedure computes them, and stored as text
// with the fields' decimals, so the exports see what they will see in a run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/number.h"
#include "base/result_figures.h"
#include "export/network_picture.h"
#include "similarity/display_label.h"
#include "similarity/network_words.h"

namespace coword::testing {

struct SyntheticNetwork {
  std::vector<NetworkWord> words;
  StoredMatrix coocc{0};
  StoredMatrix cosines{0};
  ResultFigures summary;
};

// The result screen's figures as the similarity procedure hands them over:
// reals with the run's 6 decimals.
inline ResultFigures figuresOf(double meanCosine, double meanPositiveCosine, double lowerBound,
                               double upperBound) {
  return {"matrix", Number::real(meanCosine, 6), Number::real(meanPositiveCosine, 6),
          Number::real(lowerBound, 6), Number::real(upperBound, 6)};
}

inline std::string fieldText(double value, int width, int decimals) {
  std::string text(static_cast<std::size_t>(width), ' ');
  formatRealInto(value, width, decimals, text.data());
  return text;
}

// Pronounceable made-up words, now and then a two-word phrase.
inline std::vector<std::string> madeUpWords(std::size_t count, std::uint32_t seed) {
  static const char* const syllables[] = {"KA", "LO", "MI", "NE", "RU", "TA", "SO", "VI", "DE",
                                          "PA", "GRO", "STE", "LIN", "BOR", "TEK", "MAR", "SEN",
                                          "FU", "ZA", "QUI", "TRO", "NA", "HEL", "OS"};
  std::mt19937 random(seed);
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string word;
    const int parts = 2 + static_cast<int>(random() % 3);
    for (int p = 0; p < parts; ++p) word += syllables[random() % std::size(syllables)];
    if (random() % 7 == 0) word += std::string(" ") + syllables[random() % std::size(syllables)] + "TION";
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

inline SyntheticNetwork syntheticNetwork(const std::vector<std::string>& wordList,
                                         std::size_t documentCount, std::uint32_t seed) {
  const std::size_t n = wordList.size();
  const std::size_t topics = n / 60 + 3;
  std::mt19937 random(seed);
  auto uniform = [&] { return static_cast<double>(random()) / 4294967296.0; };

  // counts[d] holds (word, count) of document d.
  std::vector<std::vector<std::pair<std::size_t, std::int64_t>>> counts(documentCount);
  std::vector<std::int64_t> row(n, 0);
  for (std::size_t d = 0; d < documentCount; ++d) {
    const std::size_t mixed = 1 + random() % 3;
    std::vector<std::size_t> chosen;
    for (std::size_t t = 0; t < mixed; ++t) chosen.push_back(random() % topics);
    for (int token = 0; token < 40; ++token) {
      std::size_t word;
      if (uniform() < 0.15) {
        word = static_cast<std::size_t>(n * std::pow(uniform(), 3.0));  // frequent everywhere
      } else {
        const std::size_t topic = chosen[random() % chosen.size()];
        const std::size_t inTopic = (n - topic + topics - 1) / topics;
        word = topic + topics * static_cast<std::size_t>(inTopic * std::pow(uniform(), 2.0));
      }
      ++row[std::min(word, n - 1)];
    }
    if (d < n) ++row[(d * 7919) % n];  // spreads the rare words over the documents
    for (std::size_t w = 0; w < n; ++w) {
      if (row[w] != 0) counts[d].push_back({w, row[w]});
      row[w] = 0;
    }
  }
  // Every word occurs somewhere, as every word of a finished use does.
  std::vector<std::int64_t> sum(n, 0), squares(n, 0);
  for (const auto& document : counts) {
    for (const auto& [w, c] : document) sum[w] += c, squares[w] += c * c;
  }
  for (std::size_t w = 0; w < n; ++w) {
    if (sum[w] == 0) {
      counts[w % documentCount].push_back({w, 1});
      sum[w] = squares[w] = 1;
    }
  }

  std::vector<std::int64_t> cooc(n * n, 0);
  for (const auto& document : counts) {
    for (const auto& [a, ca] : document) {
      for (const auto& [b, cb] : document) {
        if (a != b) cooc[a * n + b] += ca * cb;
      }
    }
  }
  SyntheticNetwork network;
  network.coocc = StoredMatrix(n);
  network.cosines = StoredMatrix(n);
  double total = 0, positiveTotal = 0;
  std::int64_t positiveCount = 0;
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t c = 0; c < n; ++c) {
      network.coocc.set(r, c, fieldText(static_cast<double>(cooc[r * n + c]), 10, 0));
      const double v = static_cast<double>(cooc[r * n + c]) /
                       std::sqrt(static_cast<double>(squares[r]) * static_cast<double>(squares[c]));
      total += v;
      if (v > 0) positiveTotal += v, ++positiveCount;
      network.cosines.set(r, c, fieldText(r == c ? 0.0 : v, 10, 6));
    }
  }
  // The zero-correlation bounds: the two largest column ratios above, the
  // smallest with the one that was smallest before it below.
  double p1 = 0, p2 = 0, m1 = 0, m2 = 0;
  for (std::size_t c = 0; c < n; ++c) {
    const double a = static_cast<double>(sum[c]) / std::sqrt(static_cast<double>(squares[c]));
    if (c == 0) p1 = m1 = a;
    else if (c == 1) p2 = m2 = a;
    else {
      if (a > std::min(p1, p2)) (p1 == std::min(p1, p2) ? p1 : p2) = a;
      if (a < std::min(m1, m2)) (m1 == std::min(m1, m2) ? m2 : m1) = a;
    }
  }
  const double documents = static_cast<double>(documentCount);
  network.summary = figuresOf(n > 1 ? total / static_cast<double>(n * (n - 1)) : 0.0,
                              positiveCount > 0 ? positiveTotal / static_cast<double>(positiveCount)
                                                : 0.0,
                              m1 * m2 / documents, p1 * p2 / documents);
  for (std::size_t w = 0; w < n; ++w) {
    std::string varname = "v";
    varname += std::to_string(w + 1);
    const std::string label = displayLabel(wordList[w]);
    network.words.push_back({label, label, wordList[w], varname, std::to_string(sum[w])});
  }
  return network;
}

}  // namespace coword::testing
