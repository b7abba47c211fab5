/*
 * Pairs every theme of one period with every theme of the next, collects the words they share in
 * the earlier theme's word order, and measures each linked pair against its smaller theme by word
 * count and by occurrences. A theme's occurrences are matched to its words by position.
 */
#include "evolution/theme_links.h"

#include <algorithm>

namespace coword {
namespace {

double occurrencesOf(const PeriodTheme& theme, const std::vector<std::string>& words) {
  double sum = 0;
  for (std::size_t i = 0; i < theme.words.size(); ++i) {
    if (std::find(words.begin(), words.end(), theme.words[i]) != words.end()) {
      // A word without an occurrence value at its position counts 0.
      sum += i < theme.occurrences.size() ? theme.occurrences[i] : 0;
    }
  }
  return sum;
}

double allOccurrences(const PeriodTheme& theme) {
  double sum = 0;
  for (double occurrences : theme.occurrences) sum += occurrences;
  return sum;
}

ThemeLink linkOf(const PeriodTheme& a, const PeriodTheme& b, std::vector<std::string> shared) {
  ThemeLink link;
  // With equal word counts the earlier theme, a, is the smaller.
  const PeriodTheme& smaller = a.words.size() <= b.words.size() ? a : b;
  // The smaller theme has at least one word, as a shared word is one of its words; e.g. 2 shared
  // of its 4 words give 0.5.
  link.inclusion = static_cast<double>(shared.size()) / static_cast<double>(smaller.words.size());
  const double whole = allOccurrences(smaller);
  // E.g. the smaller theme's occurrences {6, 3, 1} with its first and third words shared give 7/10
  // = 0.7; a theme whose occurrences sum to 0 gets 0 rather than a division by zero.
  link.weightedInclusion = whole > 0 ? occurrencesOf(smaller, shared) / whole : 0;
  link.shared = std::move(shared);
  return link;
}

}  // namespace

std::vector<ThemeLink> linkThemes(const std::vector<PeriodTheme>& earlier,
                                  const std::vector<PeriodTheme>& later) {
  std::vector<ThemeLink> links;
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    for (std::size_t j = 0; j < later.size(); ++j) {
      std::vector<std::string> shared;
      for (const std::string& word : earlier[i].words) {
        if (std::find(later[j].words.begin(), later[j].words.end(), word) != later[j].words.end()) {
          shared.push_back(word);
        }
      }
      // Pairs with no word in common get no link.
      if (shared.empty()) continue;
      ThemeLink link = linkOf(earlier[i], later[j], std::move(shared));
      link.from = i;
      link.to = j;
      links.push_back(std::move(link));
    }
  }
  return links;
}

}  // namespace coword
