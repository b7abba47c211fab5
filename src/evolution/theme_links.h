// How the themes of one period lead to those of the next: two themes are
// linked when they share a word. The inclusion index is the shared words
// over the words of the smaller theme (1: the smaller theme lives on whole in
// the other); the weighted inclusion index weights each word by its
// occurrences: the shared words' occurrences over all of the smaller theme's,
// both counted in the smaller theme's own period.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace coword {

struct PeriodTheme {
  int number = 0;  // as the period's themes.csv numbers it
  std::string name;
  std::string quadrant;  // as themes.csv names it
  double frequency = 0;
  double centrality = 0;
  double density = 0;
  std::vector<std::string> words;  // the theme's words (labels), most frequent first
  std::vector<double> occurrences;  // of each word, in the theme's period
};

struct ThemeLink {
  std::size_t from = 0;  // index into the earlier period's themes
  std::size_t to = 0;    // index into the later period's
  std::vector<std::string> shared;
  double inclusion = 0;
  double weightedInclusion = 0;
};

// Every linked pair, by the earlier theme then the later one.
std::vector<ThemeLink> linkThemes(const std::vector<PeriodTheme>& earlier,
                                  const std::vector<PeriodTheme>& later);

}  // namespace coword
