/*
 * Turns word clusters into themes and places each theme on a centrality-density map. Positive
 * cosines above the diagonal become weighted links, either from a StoredMatrix or straight from a
 * stored table; modularityClusters groups the words, numberedThemes orders the groups by total
 * frequency, and themesOf scores each theme from its squared link weights and sorts it into a
 * quadrant by comparing it with the medians over all themes.
 */
#include "similarity/themes.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "base/trailing_blanks.h"
#include "table/table.h"

namespace coword {
namespace {

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count takes the mean of the middle two: {1, 3, 4, 10} gives 3.5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Strictly above: a theme exactly at a median counts as below it.
Quadrant quadrantOf(bool centralityAbove, bool densityAbove) {
  if (centralityAbove) return densityAbove ? Quadrant::Motor : Quadrant::Basic;
  return densityAbove ? Quadrant::Niche : Quadrant::EmergingOrDeclining;
}

// The clusters as themes with their words, numbered by decreasing frequency
// (ties: the theme whose first word comes first in the word list).
std::vector<Theme> numberedThemes(const std::vector<std::size_t>& clusters,
                                  const std::vector<Number>& frequencies) {
  const std::size_t n = clusters.size();
  std::vector<std::size_t> byFrequency(n);
  std::iota(byFrequency.begin(), byFrequency.end(), 0);
  // Stable, so words of equal frequency keep word-list order; each theme's words therefore run
  // from most frequent down, and its front word is the one themeName shows.
  std::stable_sort(byFrequency.begin(), byFrequency.end(), [&](std::size_t a, std::size_t b) {
    return frequencies[a] > frequencies[b];
  });
  std::vector<Theme> themes;
  // n marks a cluster with no theme yet: there are at most n themes, so no theme index reaches it.
  // clusters must be nonempty for max_element to be dereferenced.
  std::vector<std::size_t> themeOfCluster(*std::max_element(clusters.begin(), clusters.end()) + 1,
                                          n);
  std::vector<std::size_t> firstWord;
  for (const std::size_t word : byFrequency) {
    std::size_t& theme = themeOfCluster[clusters[word]];
    if (theme == n) {
      theme = themes.size();
      // Each theme is created together with its first word, so no theme is ever empty.
      themes.push_back({{}, Number::integer(0), 0, 0, Quadrant::EmergingOrDeclining});
      firstWord.push_back(word);
    }
    themes[theme].words.push_back(word);
    themes[theme].frequency = themes[theme].frequency + frequencies[word];
    firstWord[theme] = std::min(firstWord[theme], word);
  }
  std::vector<std::size_t> order(themes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (themes[a].frequency != themes[b].frequency) return themes[a].frequency > themes[b].frequency;
    return firstWord[a] < firstWord[b];
  });
  std::vector<Theme> sorted;
  for (const std::size_t t : order) sorted.push_back(std::move(themes[t]));
  return sorted;
}

}  // namespace

const char* quadrantName(Quadrant quadrant) {
  switch (quadrant) {
    case Quadrant::Motor: return "Motor themes";
    case Quadrant::Basic: return "Basic themes";
    case Quadrant::Niche: return "Niche themes";
    case Quadrant::EmergingOrDeclining: return "Emerging or declining themes";
  }
  // Reached only for a value outside the four named quadrants.
  return "";
}

std::vector<WeightedLink> cosineLinks(const StoredMatrix& cosines) {
  // Counted first, so that half a million links take their own room and no
  // more while the clustering adds its copies.
  std::size_t count = 0;
  // Only the upper triangle is read, so each pair of words gives at most one link, and only
  // positive cosines become links.
  for (std::size_t r = 0; r < cosines.size(); ++r) {
    for (std::size_t c = r + 1; c < cosines.size(); ++c) count += cosines.value(r, c) > 0 ? 1 : 0;
  }
  std::vector<WeightedLink> links;
  links.reserve(count);
  for (std::size_t r = 0; r < cosines.size(); ++r) {
    for (std::size_t c = r + 1; c < cosines.size(); ++c) {
      const double value = cosines.value(r, c);
      if (value > 0) links.push_back({r, c, value});
    }
  }
  return links;
}

// Reads the same links straight from the table's records without building a StoredMatrix, trimming
// and parsing only the cells above the diagonal.
std::vector<WeightedLink> storedCosineLinks(Table& table) {
  const auto n = static_cast<std::size_t>(table.fieldCount());
  std::vector<WeightedLink> links;
  forEachStoredRecord(table, [&](std::size_t row, const char* record) {
    for (std::size_t c = row + 1; c < n; ++c) {
      const double value = storedValue(withoutBlanks(storedCellText(table, record, c)));
      if (value > 0) links.push_back({row, c, value});
    }
  });
  return links;
}

Themes themesOf(const std::vector<std::size_t>& clusters, const std::vector<WeightedLink>& links,
                const std::vector<Number>& frequencies) {
  assert(clusters.size() == frequencies.size());
  Themes result;
  if (clusters.empty()) return result;
  result.themes = numberedThemes(clusters, frequencies);
  // themeOf is 1-based, so 0 would mean a word in no theme; every clustered word gets one here,
  // which the 1-based subtraction below relies on.
  result.themeOf.assign(clusters.size(), 0);
  for (std::size_t t = 0; t < result.themes.size(); ++t) {
    for (const std::size_t word : result.themes[t].words) result.themeOf[word] = t + 1;
  }
  std::vector<double> outside(result.themes.size(), 0.0), inside(result.themes.size(), 0.0);
  for (const WeightedLink& link : links) {
    // A link counts by its squared cosine; a link inside a theme adds once to it, a link between
    // themes adds to both.
    const double equivalence = link.weight * link.weight;
    const std::size_t a = result.themeOf[link.from] - 1, b = result.themeOf[link.to] - 1;
    if (a == b) {
      inside[a] += equivalence;
    } else {
      outside[a] += equivalence;
      outside[b] += equivalence;
    }
  }
  std::vector<double> centralities, densities;
  for (std::size_t t = 0; t < result.themes.size(); ++t) {
    Theme& theme = result.themes[t];
    // Centrality is ten times the squared weight leaving the theme; density is per word, so a
    // two-word theme joined by one link of cosine 0.5 has 100 * 0.25 / 2 = 12.5.
    theme.centrality = 10 * outside[t];
    theme.density = 100 * inside[t] / static_cast<double>(theme.words.size());
    centralities.push_back(theme.centrality);
    densities.push_back(theme.density);
  }
  result.medianCentrality = median(centralities);
  result.medianDensity = median(densities);
  for (Theme& theme : result.themes) {
    theme.quadrant = quadrantOf(theme.centrality > result.medianCentrality,
                                theme.density > result.medianDensity);
  }
  return result;
}

Themes themesOfClusters(const std::vector<std::size_t>& clusters,
                        const std::vector<NetworkWord>& words, const StoredMatrix& cosines) {
  return themesOf(clusters, cosineLinks(cosines), wordFrequencies(words));
}

std::vector<Number> wordFrequencies(const std::vector<NetworkWord>& words) {
  std::vector<Number> frequencies;
  // Each word's trimmed frequency text is read back as a Number so that themes can sum it.
  for (const NetworkWord& word : words) frequencies.push_back(parseNumber(word.frequency));
  return frequencies;
}

Themes findThemes(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                  double resolution) {
  assert(cosines.size() == words.size());
  // The links are made again for the measures, so that the clustering can
  // let its copy go.
  return themesOfClusters(modularityClusters(words.size(), cosineLinks(cosines), resolution),
                          words, cosines);
}

const std::string& themeName(const Theme& theme, const std::vector<NetworkWord>& words) {
  // at() checks the index; the front word is the theme's most frequent one, as numberedThemes
  // lists its words.
  return words.at(theme.words.front()).spelling;
}

std::string themeSummary(const Themes& themes, const std::vector<NetworkWord>& words) {
  std::string motor;
  for (const Theme& theme : themes.themes) {
    if (theme.quadrant != Quadrant::Motor) continue;
    if (!motor.empty()) motor += ", ";
    motor += themeName(theme, words);
  }
  // Motor themes are named in theme order: three themes with two motor ones give "3, motor: alpha,
  // beta", and with none "3, motor: none".
  return std::to_string(themes.themes.size()) + ", motor: " + (motor.empty() ? "none" : motor);
}

}  // namespace coword
