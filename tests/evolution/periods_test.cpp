#include "evolution/periods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

struct GoodList {
  const char* text;
  std::vector<Period> periods;
};

TEST(PeriodList, SpansInTimeOrderAreRead) {
  const GoodList lists[] = {
      {"2006-2012,2013-2016", {{2006, 2012}, {2013, 2016}}},
      {"2006-2012,2013-2016,2017-2020", {{2006, 2012}, {2013, 2016}, {2017, 2020}}},
      // A single year is a span of one year, alone or among others.
      {"2019", {{2019, 2019}}},
      {"2001,2002-2005,2006", {{2001, 2001}, {2002, 2005}, {2006, 2006}}},
      // Years left between two spans are no overlap.
      {"1990-1995,2010-2011", {{1990, 1995}, {2010, 2011}}},
  };
  for (const GoodList& list : lists) {
    const PeriodsReading reading = parsePeriodList(list.text);
    EXPECT_EQ(reading.error, "") << list.text;
    EXPECT_EQ(reading.periods, list.periods) << list.text;
  }
}

struct BadList {
  const char* text;
  const char* error;
};

TEST(PeriodList, OverlapsDisorderAndGarbageAreRefusedWithTheSpanNamed) {
  const char* const kOverlap = "the periods must follow each other without overlapping: ";
  const BadList lists[] = {
      {"2006-2012,2012-2016", "2006-2012 and 2012-2016"},
      {"2013-2016,2006-2012", "2013-2016 and 2006-2012"},
      {"2006-2012,2010", "2006-2012 and 2010-2010"},
      {"2006,2006", "2006-2006 and 2006-2006"},
      {"2012-2006", "'2012-2006' is no span"},
      {"", "'' is no span"},
      {"2006-2012,", "'' is no span"},
      {",2006-2012", "'' is no span"},
      {"2006-2012,,2013-2016", "'' is no span"},
      {"2006-2012, 2013-2016", "' 2013-2016' is no span"},
      {"2006-", "'2006-' is no span"},
      {"-2006", "'-2006' is no span"},
      {"2006-2012-2016", "'2006-2012-2016' is no span"},
      {"06-12", "'06-12' is no span"},
      {"20061-20070", "'20061-20070' is no span"},
      {"abcd-efgh", "'abcd-efgh' is no span"},
      {"2006a", "'2006a' is no span"},
      {"2006;2007", "'2006;2007' is no span"},
  };
  for (const BadList& list : lists) {
    const PeriodsReading reading = parsePeriodList(list.text);
    EXPECT_NE(reading.error, "") << list.text;
    const bool overlap = std::string(list.error).find(" and ") != std::string::npos;
    const std::string expected = overlap ? kOverlap + std::string(list.error) : list.error;
    EXPECT_NE(reading.error.find(expected), std::string::npos) << list.text << ": " << reading.error;
  }
}

TEST(PeriodNames, FolderAndLabelNameBothYears) {
  EXPECT_EQ((Period{2006, 2012}).label(), "2006-2012");
  EXPECT_EQ((Period{2019, 2019}).folderName(), "period-2019-2019");
  EXPECT_TRUE((Period{2006, 2012}).holds(2006));
  EXPECT_TRUE((Period{2006, 2012}).holds(2012));
  EXPECT_FALSE((Period{2006, 2012}).holds(2013));
  EXPECT_FALSE((Period{2006, 2012}).holds(2005));
}

std::vector<int> yearsOf(std::initializer_list<std::pair<int, int>> yearAndCount) {
  std::vector<int> years;
  for (const auto& [year, count] : yearAndCount) years.insert(years.end(), count, year);
  return years;
}

struct EqualCountCase {
  const char* what;
  std::vector<int> years;
  int count;
  std::vector<Period> periods;
};

TEST(EqualCountPeriods, CutsWholeYearsIntoAboutEqualShares) {
  const EqualCountCase cases[] = {
      // 20 documents, 5 a year, 2 periods: 10 and 10.
      {"even years in two", yearsOf({{2004, 5}, {2001, 5}, {2003, 5}, {2002, 5}}), 2,
       {{2001, 2002}, {2003, 2004}}},
      // 12 documents, 3 periods of 4: 2001-2002 (1+3), 2003 (4), 2004-2005 (2+2).
      {"uneven years in three", yearsOf({{2001, 1}, {2002, 3}, {2003, 4}, {2004, 2}, {2005, 2}}), 3,
       {{2001, 2002}, {2003, 2003}, {2004, 2005}}},
      // Most documents in the first year: it is a span of its own (10), the
      // rest share the other (1+1).
      {"heavy first year", yearsOf({{2001, 10}, {2002, 1}, {2003, 1}}), 2, {{2001, 2001}, {2002, 2003}}},
      // Most in the last year: the first span takes the years before (1+1),
      // as the last year is needed for the second span.
      {"heavy last year", yearsOf({{2001, 1}, {2002, 1}, {2003, 10}}), 2, {{2001, 2002}, {2003, 2003}}},
      // Years that skip: the spans still end on years documents have.
      {"gaps between years", yearsOf({{1990, 2}, {2000, 2}, {2010, 2}}), 3,
       {{1990, 1990}, {2000, 2000}, {2010, 2010}}},
      // Fewer distinct years than periods: one span a year.
      {"fewer years than periods", yearsOf({{2001, 3}, {2002, 4}}), 5, {{2001, 2001}, {2002, 2002}}},
      {"all in one year", yearsOf({{2015, 9}}), 3, {{2015, 2015}}},
      {"one period", yearsOf({{2001, 2}, {2009, 2}}), 1, {{2001, 2009}}},
      {"no documents", {}, 3, {}},
      {"no periods asked", yearsOf({{2001, 2}}), 0, {}},
  };
  for (const EqualCountCase& c : cases) {
    EXPECT_EQ(equalCountPeriods(c.years, c.count), c.periods) << c.what;
  }
}

TEST(EqualCountPeriods, EveryYearFallsInExactlyOneSpanAndNoSpanIsEmpty) {
  // 30 distinct years with 1 to 7 documents each, cut from 2 to 12 ways.
  std::vector<int> years;
  for (int year = 1990; year < 2020; ++year) years.insert(years.end(), 1 + (year * 3) % 7, year);
  for (int count = 2; count <= 12; ++count) {
    const std::vector<Period> periods = equalCountPeriods(years, count);
    ASSERT_EQ(periods.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(periods.front().from, 1990);
    EXPECT_EQ(periods.back().to, 2019);
    for (std::size_t p = 0; p + 1 < periods.size(); ++p) {
      EXPECT_LE(periods[p].from, periods[p].to);
      EXPECT_EQ(periods[p].to + 1, periods[p + 1].from) << count << " periods, span " << p;
    }
  }
}

}  // namespace
}  // namespace coword
