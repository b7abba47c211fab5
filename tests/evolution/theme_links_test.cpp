// The links between the themes of consecutive periods, on three periods
// planned by hand: in 2001-2005 theme 1 (alpha beta gamma delta) splits into
// 2006-2010's themes 2 (alpha beta mike) and 1 (gamma delta kilo), themes 2
// (echo foxtrot) and 3 (golf hotel india) merge into 2006-2010's theme 3,
// theme 4 (zulu) vanishes and 2006-2010's theme 4 (lima) is new; 2011's only
// theme shares alpha with 2006-2010 and zulu with 2001-2005, which is no
// neighbour of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evolution/evolution_run.h"
#include "evolution/evolution_table.h"
#include "evolution/theme_links.h"

namespace coword {
namespace {

PeriodTheme theme(int number, std::string name, std::string quadrant, std::vector<std::string> words,
                  std::vector<double> occurrences) {
  PeriodTheme made;
  made.number = number;
  made.name = std::move(name);
  made.quadrant = std::move(quadrant);
  made.words = std::move(words);
  made.occurrences = std::move(occurrences);
  for (double count : made.occurrences) made.frequency += count;
  return made;
}

std::vector<PeriodThemes> plannedPeriods() {
  return {
      {{2001, 2005},
       {theme(1, "alpha", "Motor themes", {"alpha", "beta", "gamma", "delta"}, {10, 6, 3, 1}),
        // Names that a CSV cell must quote and guard against spreadsheets.
        theme(2, "=echo", "Niche themes", {"echo", "foxtrot"}, {5, 5}),
        theme(3, "golf, hotel", "Emerging or declining themes", {"golf", "hotel", "india"}, {4, 2, 2}),
        theme(4, "zulu", "Basic themes", {"zulu"}, {7})}},
      {{2006, 2010},
       {theme(1, "gamma", "Basic themes", {"gamma", "delta", "kilo"}, {2, 2, 8}),
        theme(2, "alpha", "Motor themes", {"alpha", "beta", "mike"}, {12, 4, 4}),
        theme(3, "echo", "Niche themes", {"echo", "foxtrot", "golf", "hotel"}, {6, 1, 3, 2}),
        theme(4, "lima", "Emerging or declining themes", {"lima"}, {3})}},
      {{2011, 2011}, {theme(1, "zulu", "Basic themes", {"zulu", "alpha"}, {2, 3})}},
  };
}

TEST(ThemeLinks, InclusionOverTheSmallerThemeWeightedInItsOwnPeriod) {
  const std::vector<PeriodThemes> periods = plannedPeriods();
  const std::vector<ThemeLink> links = linkThemes(periods[0].themes, periods[1].themes);
  ASSERT_EQ(links.size(), 4u);
  struct Expected {
    std::size_t from, to;
    std::vector<std::string> shared;
    double inclusion, weighted;
  };
  const Expected expected[] = {
      // The smaller is 2006-2010's theme 1 (3 words): 2/3; (2+2)/(2+2+8).
      {0, 0, {"gamma", "delta"}, 2.0 / 3, 4.0 / 12},
      // The smaller is 2006-2010's theme 2 (3 words): 2/3; (12+4)/(12+4+4).
      {0, 1, {"alpha", "beta"}, 2.0 / 3, 16.0 / 20},
      // The smaller is 2001-2005's theme 2, whole in the other: 2/2; 10/10.
      {1, 2, {"echo", "foxtrot"}, 1.0, 1.0},
      // The smaller is 2001-2005's theme 3 (3 words): 2/3; counted in
      // 2001-2005, (4+2)/(4+2+2) = 0.75, not 2006-2010's golf 3 and hotel 2.
      {2, 2, {"golf", "hotel"}, 2.0 / 3, 6.0 / 8},
  };
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i].from, expected[i].from) << i;
    EXPECT_EQ(links[i].to, expected[i].to) << i;
    EXPECT_EQ(links[i].shared, expected[i].shared) << i;
    EXPECT_DOUBLE_EQ(links[i].inclusion, expected[i].inclusion) << i;
    EXPECT_DOUBLE_EQ(links[i].weightedInclusion, expected[i].weighted) << i;
  }
}

TEST(ThemeLinks, ThemesWithoutCountedOccurrencesGetAWeightOfZeroNotNaN) {
  const std::vector<PeriodTheme> earlier = {theme(1, "a", "Motor themes", {"alpha", "beta"}, {0, 0})};
  const std::vector<PeriodTheme> later = {theme(1, "b", "Motor themes", {"alpha", "beta", "gamma"}, {})};
  const std::vector<ThemeLink> links = linkThemes(earlier, later);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_DOUBLE_EQ(links[0].inclusion, 1.0);
  EXPECT_EQ(links[0].weightedInclusion, 0.0);
  EXPECT_TRUE(linkThemes(earlier, {}).empty());
  EXPECT_TRUE(linkThemes({}, later).empty());
}

TEST(EvolutionTable, GoldenRowsOfConsecutivePeriodsOnly) {
  // Four decimals of the link figures above; 2006-2010's theme 2 against
  // 2011's (zulu alpha, the smaller): 1/2 and 3/(2+3) = 0.6. 2001-2005's zulu
  // is no neighbour of 2011, and vanished and new themes have no row.
  EXPECT_EQ(evolutionTable(plannedPeriods()),
            "period_from,theme_from,name_from,quadrant_from,period_to,theme_to,name_to,quadrant_to,"
            "shared_words,inclusion,weighted_inclusion\n"
            "2001-2005,1,alpha,Motor themes,2006-2010,1,gamma,Basic themes,2,0.6667,0.3333\n"
            "2001-2005,1,alpha,Motor themes,2006-2010,2,alpha,Motor themes,2,0.6667,0.8000\n"
            "2001-2005,2,'=echo,Niche themes,2006-2010,3,echo,Niche themes,2,1.0000,1.0000\n"
            "2001-2005,3,\"golf, hotel\",Emerging or declining themes,2006-2010,3,echo,Niche themes,2,"
            "0.6667,0.7500\n"
            "2006-2010,2,alpha,Motor themes,2011-2011,1,zulu,Basic themes,1,0.5000,0.6000\n");
}

TEST(EvolutionTable, APeriodWithoutThemesBreaksTheChain) {
  std::vector<PeriodThemes> periods = plannedPeriods();
  periods[1].themes.clear();
  EXPECT_EQ(evolutionTable(periods),
            "period_from,theme_from,name_from,quadrant_from,period_to,theme_to,name_to,quadrant_to,"
            "shared_words,inclusion,weighted_inclusion\n");
  EXPECT_EQ(evolutionTable({}), evolutionTable({periods[0]}));
}

TEST(StrongestLinks, EachThemeLeadsToItsBestSuccessorOrToNone) {
  // 2001-2005's theme 1: inclusion 0.67 to both splits; the weight (0.80
  // against 0.33) decides, for the later of the two.
  EXPECT_EQ(strongestLinks(plannedPeriods()),
            (std::vector<std::string>{
                "2001-2005 theme 1 alpha -> 2006-2010 theme 2 alpha (inclusion 0.67, weighted 0.80)",
                "2001-2005 theme 2 =echo -> 2006-2010 theme 3 echo (inclusion 1.00, weighted 1.00)",
                "2001-2005 theme 3 golf, hotel -> 2006-2010 theme 3 echo (inclusion 0.67, weighted 0.75)",
                "2001-2005 theme 4 zulu -> none",
                "2006-2010 theme 1 gamma -> none",
                "2006-2010 theme 2 alpha -> 2011-2011 theme 1 zulu (inclusion 0.50, weighted 0.60)",
                "2006-2010 theme 3 echo -> none",
                "2006-2010 theme 4 lima -> none",
            }));
}

}  // namespace
}  // namespace coword
