#include "similarity/themes.h"

#include <gtest/gtest.h>

#include "similarity/modularity_clusters.h"
#include "support/scratch_directory.h"
#include "table/table.h"

namespace coword {
namespace {

std::vector<Number> counts(std::initializer_list<std::int64_t> values) {
  std::vector<Number> numbers;
  for (const std::int64_t v : values) numbers.push_back(Number::integer(v));
  return numbers;
}

std::vector<NetworkWord> wordsOf(std::initializer_list<const char*> frequencies) {
  std::vector<NetworkWord> words;
  for (const char* f : frequencies) {
    const std::string n = std::to_string(words.size() + 1);
    words.push_back({"W" + n, "W" + n, "W" + n, "v" + n, f});
  }
  return words;
}

// Six words in four clusters, on paper:
//   clusters X = {w0, w1}, Y = {w2, w3}, Z = {w4}, W = {w5}
//   frequencies 10, 6 | 5, 4 | 3 | 1: X = 16 is theme 1, Y = 9 theme 2, Z theme 3, W theme 4
//   links (cosine -> e = cosine^2): inside w0-w1 0.5 -> 0.25, w2-w3 0.4 -> 0.16;
//   between w0-w2 0.2 -> 0.04, w1-w4 0.3 -> 0.09, w3-w5 0.1 -> 0.01
//   centrality = 10 x outside: 1.3, 0.5, 0.9, 0.1; median (0.5 + 0.9) / 2 = 0.7
//   density = 100 x inside / words: 12.5, 8, 0, 0; median (0 + 8) / 2 = 4
TEST(Themes, CentralityDensityAndQuadrantsOfAHandComputedNetwork) {
  const std::vector<WeightedLink> links = {
      {0, 1, 0.5}, {2, 3, 0.4}, {0, 2, 0.2}, {1, 4, 0.3}, {3, 5, 0.1}};
  const Themes themes = themesOf({7, 7, 3, 3, 9, 0}, links, counts({10, 6, 5, 4, 3, 1}));
  ASSERT_EQ(themes.themes.size(), 4u);
  EXPECT_EQ(themes.themeOf, (std::vector<std::size_t>{1, 1, 2, 2, 3, 4}));
  const double centrality[] = {1.3, 0.5, 0.9, 0.1};
  const double density[] = {12.5, 8, 0, 0};
  const Quadrant quadrant[] = {Quadrant::Motor, Quadrant::Niche, Quadrant::Basic,
                               Quadrant::EmergingOrDeclining};
  const std::int64_t frequency[] = {16, 9, 3, 1};
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_NEAR(themes.themes[t].centrality, centrality[t], 1e-12);
    EXPECT_NEAR(themes.themes[t].density, density[t], 1e-12);
    EXPECT_EQ(themes.themes[t].quadrant, quadrant[t]);
    EXPECT_EQ(themes.themes[t].frequency, Number::integer(frequency[t]));
  }
  EXPECT_NEAR(themes.medianCentrality, 0.7, 1e-12);
  EXPECT_NEAR(themes.medianDensity, 4, 1e-12);
  EXPECT_EQ(themes.themes[0].words, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(themeSummary(themes, wordsOf({"10", "6", "5", "4", "3", "1"})), "4, motor: W1");
}

// Three single-word themes of equal frequency: numbered in word-list order.
// Centralities 2.5, 5, 2.5 have the median 2.5, which the outer two equal:
// equal is not above. Every density is 0, the median too.
TEST(Themes, EqualToTheMedianIsNotAboveAndEqualFrequenciesGoByFirstWord) {
  const Themes themes = themesOf({2, 1, 0}, {{0, 1, 0.5}, {1, 2, 0.5}}, counts({3, 3, 3}));
  EXPECT_EQ(themes.themeOf, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(themes.themes[0].quadrant, Quadrant::EmergingOrDeclining);
  EXPECT_EQ(themes.themes[1].quadrant, Quadrant::Basic);
  EXPECT_EQ(themes.themes[2].quadrant, Quadrant::EmergingOrDeclining);
  EXPECT_STREQ(quadrantName(Quadrant::EmergingOrDeclining), "Emerging or declining themes");
}

// Members of a theme: most frequent first, equal frequencies in word-list order.
TEST(Themes, MembersByFrequencyThenWordOrderAndRatioFrequenciesKeepDecimals) {
  std::vector<Number> ratios = {Number::real(1.5, 3), Number::real(2.25, 3), Number::real(1.5, 3)};
  const Themes themes = themesOf({0, 0, 0}, {{0, 1, 0.5}}, ratios);
  EXPECT_EQ(themes.themes[0].words, (std::vector<std::size_t>{1, 0, 2}));
  EXPECT_EQ(trimmedText(themes.themes[0].frequency), "5.250");
}

StoredMatrix matrixOf(std::size_t n, const std::vector<WeightedLink>& links) {
  StoredMatrix matrix(n);
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t c = 0; c < n; ++c) matrix.set(r, c, "  0.000000");
  }
  for (const WeightedLink& link : links) {
    char text[16];
    std::snprintf(text, sizeof text, "%10.6f", link.weight);
    matrix.set(link.from, link.to, text);
    matrix.set(link.to, link.from, text);
  }
  return matrix;
}

// Two cliques (words 0-3 and 4-8) joined by one weak link, and a word without
// links: three themes, the larger clique first.
TEST(Themes, TwoCliquesJoinedByAWeakLinkAreTwoThemesAndALoneWordAThird) {
  std::vector<WeightedLink> links;
  auto clique = [&](std::size_t first, std::size_t last) {
    for (std::size_t a = first; a <= last; ++a) {
      for (std::size_t b = a + 1; b <= last; ++b) links.push_back({a, b, 0.8});
    }
  };
  clique(0, 3);
  clique(4, 8);
  links.push_back({3, 4, 0.05});
  const auto words = wordsOf({"5", "5", "5", "5", "5", "5", "5", "5", "5", "9"});
  const Themes themes = findThemes(words, matrixOf(10, links), 1.0);
  EXPECT_EQ(themes.themeOf, (std::vector<std::size_t>{2, 2, 2, 2, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(themeName(themes.themes[0], words), "W5");
  // Both cliques are equally central (0.025); the larger is the denser (128
  // against 96), so it is a niche theme and no theme is a motor theme.
  EXPECT_EQ(themes.themes[0].quadrant, Quadrant::Niche);
  EXPECT_EQ(themeSummary(themes, words), "3, motor: none");

  // A much higher resolution asks for smaller themes: the cliques break up.
  EXPECT_GT(findThemes(words, matrixOf(10, links), 20.0).themes.size(), 3u);
  // The same links give the same themes.
  EXPECT_EQ(findThemes(words, matrixOf(10, links), 1.0).themeOf, themes.themeOf);
}

TEST(Themes, NoLinksOrNoWords) {
  const auto words = wordsOf({"2", "3"});
  const Themes lonely = findThemes(words, matrixOf(2, {}), 1.0);
  EXPECT_EQ(lonely.themeOf, (std::vector<std::size_t>{2, 1}));
  EXPECT_EQ(themeSummary(lonely, words), "2, motor: none");
  const Themes none = findThemes({}, StoredMatrix(0), 1.0);
  EXPECT_TRUE(none.themes.empty());
  EXPECT_EQ(themeSummary(none, {}), "0, motor: none");
}

// Two separate edges of weight 1, each its own cluster: each cluster holds
// half the weight and half the strength, Q = 2 x (1/2 - (1/2)^2) = 0.5; all in
// one cluster, Q = 1 - 1 = 0.
using StoredCosineLinks = testing::ScratchDirectoryTest;

// The clustering reads its links straight from the cosine table: they must be
// the links of the cells as held for the measures, cell for cell.
TEST_F(StoredCosineLinks, AreTheLinksOfTheHeldCells) {
  std::vector<FieldSpec> fields;
  for (const char* name : {"V1", "V2", "V3", "V4"}) fields.push_back({name, FieldType::Numeric, 10, 6});
  auto table = Table::create("cosine.dbf", fields);
  ASSERT_NE(table, nullptr);
  // Above the diagonal: positive, blank (0), negative and overflowed cells;
  // below it, values that must not be read.
  const double cells[4][4] = {{1, 0.8164966, 0, -0.25},
                              {0.9, 1, 0.5, 123456},
                              {0.9, 0.9, 1, 0.125},
                              {0.9, 0.9, 0.9, 1}};
  for (const auto& row : cells) {
    table->appendBlank();
    for (int c = 0; c < 4; ++c) {
      if (row[c] != 0) table->setNumber(c, Number::real(row[c], 6));
    }
  }
  table->flush();
  const std::vector<WeightedLink> stored = storedCosineLinks(*table);
  const std::vector<WeightedLink> held = cosineLinks(storedMatrixOf(*table));
  ASSERT_EQ(stored.size(), 3u);  // 0-1, 1-2, 2-3: the wide value overflows to asterisks
  ASSERT_EQ(held.size(), stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].from, held[i].from);
    EXPECT_EQ(stored[i].to, held[i].to);
    EXPECT_EQ(stored[i].weight, held[i].weight);
  }
  EXPECT_EQ(stored[0].weight, 0.816497);
  EXPECT_EQ(stored[2].from, 2u);
  EXPECT_EQ(stored[2].weight, 0.125);
}

TEST(ModularityClusters, ModularityOfKnownPartitionsAndLeidenFindsTheBest) {
  const std::vector<WeightedLink> links = {{0, 1, 1.0}, {2, 3, 1.0}};
  EXPECT_DOUBLE_EQ(weightedModularity(4, links, {0, 0, 1, 1}, 1.0), 0.5);
  EXPECT_DOUBLE_EQ(weightedModularity(4, links, {0, 0, 0, 0}, 1.0), 0.0);
  const auto found = modularityClusters(4, links, 1.0);
  EXPECT_DOUBLE_EQ(weightedModularity(4, links, found, 1.0), 0.5);
}

}  // namespace
}  // namespace coword
