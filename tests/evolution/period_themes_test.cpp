/*
 * Tests periodThemesOf. It reads a run's CSV table of themes into PeriodTheme records and returns
 * an empty fault on success. Columns are found by header name. Each theme's member list is split
 * on "; ", and each member's occurrences are looked up in the given map.
 */
#include "evolution/period_themes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

// The keys are member texts with no guard quote. The first theme's "'=gamma" finds its count of 4
// here only because the guard is stripped before lookup.
const std::unordered_map<std::string, double> kOccurrences = {
    {"=gamma", 4}, {"alpha", 9}, {"R&d, \"lab\"", 5}, {"Caf\xc3\xa9", 2}};

TEST(PeriodThemes, ReadsTheRunsTableWithQuotedGuardedAndUtf8Members) {
  // As a run writes it: the name and the members are the user's text, so a
  // first member "=gamma" makes both cells start with a guard "'"; a member
  // with a comma and quotes is quoted.
  const std::string table =
      "theme,name,words,frequency,centrality,density,quadrant,members,documents\n"
      "1,'=gamma,3,18,1.2500,0.5000,Motor themes,\"'=gamma; alpha; R&d, \"\"lab\"\"\",6\n"
      "2,Caf\xc3\xa9,2,3,0.1000,2.0000,Niche themes,Caf\xc3\xa9; beta,1\n";
  // The quoted members cell holds a comma and doubled quotes, yet still splits into exactly three
  // members.
  const PeriodThemesReading reading = periodThemesOf(table, kOccurrences);
  EXPECT_EQ(reading.fault, "");
  ASSERT_EQ(reading.themes.size(), 2u);
  const PeriodTheme& first = reading.themes[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.name, "=gamma");
  EXPECT_EQ(first.quadrant, "Motor themes");
  EXPECT_EQ(first.frequency, 18);
  EXPECT_EQ(first.centrality, 1.25);
  EXPECT_EQ(first.density, 0.5);
  EXPECT_EQ(first.words, (std::vector<std::string>{"=gamma", "alpha", "R&d, \"lab\""}));
  EXPECT_EQ(first.occurrences, (std::vector<double>{4, 9, 5}));
  const PeriodTheme& second = reading.themes[1];
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(second.name, "Caf\xc3\xa9");
  EXPECT_EQ(second.quadrant, "Niche themes");
  EXPECT_EQ(second.words, (std::vector<std::string>{"Caf\xc3\xa9", "beta"}));
  // beta has no count: none of its occurrences is known.
  EXPECT_EQ(second.occurrences, (std::vector<double>{2, 0}));
}

TEST(PeriodThemes, ColumnsAreFoundByTheirNames) {
  const std::string table =
      "members,quadrant,theme,density,name,centrality,frequency\n"
      "alpha; beta,Basic themes,7,0.2500,alpha,3.5000,11\n";
  // This header has no words or documents column and still reads without fault, so neither column
  // is required.
  const PeriodThemesReading reading = periodThemesOf(table, kOccurrences);
  EXPECT_EQ(reading.fault, "");
  ASSERT_EQ(reading.themes.size(), 1u);
  EXPECT_EQ(reading.themes[0].number, 7);
  EXPECT_EQ(reading.themes[0].name, "alpha");
  EXPECT_EQ(reading.themes[0].quadrant, "Basic themes");
  EXPECT_EQ(reading.themes[0].frequency, 11);
  EXPECT_EQ(reading.themes[0].centrality, 3.5);
  EXPECT_EQ(reading.themes[0].density, 0.25);
  EXPECT_EQ(reading.themes[0].words, (std::vector<std::string>{"alpha", "beta"}));
}

TEST(PeriodThemes, AHeaderAloneIsNoThemes) {
  const PeriodThemesReading reading = periodThemesOf(
      "theme,name,words,frequency,centrality,density,quadrant,members,documents\n", kOccurrences);
  // A header with no rows is not a fault; it gives an empty theme list.
  EXPECT_EQ(reading.fault, "");
  EXPECT_TRUE(reading.themes.empty());
}

TEST(PeriodThemes, TablesTheRunDoesNotWriteAreFaults) {
  const struct {
    const char* table;
    const char* fault;
  } cases[] = {
      {"theme,name,words,frequency,centrality,density,members,documents\n1,a,1,1,0,0,a,1\n",
       "no column quadrant"},
      {"theme,words,frequency,centrality,density,quadrant,members\n", "no column name"},
      {"", "no header"},
      {"theme,name,frequency,centrality,density,quadrant,members\n1,\"a,1,1,0,0,x,a\n", "never closed"},
  };
  for (const auto& c : cases) {
    const PeriodThemesReading reading = periodThemesOf(c.table, kOccurrences);
    // Each expected text only has to appear somewhere in the fault message.
    EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.table << ": " << reading.fault;
  }
}

}  // namespace
}  // namespace coword
