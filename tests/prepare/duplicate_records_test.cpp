#include "prepare/duplicate_records.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

ExportRecord work(std::string title, std::string year, std::string doi) {
  ExportRecord record;
  record.title = std::move(title);
  record.year = std::move(year);
  record.doi = std::move(doi);
  return record;
}

TEST(DuplicateRecords, DoiKeysLeaveOutTheResolverAndCase) {
  for (const char* doi : {"10.1000/ABC", "https://doi.org/10.1000/abc", "http://dx.doi.org/10.1000/abc",
                          "doi:10.1000/abc", "  DOI:10.1000/Abc  "}) {
    EXPECT_EQ(doiKey(doi), "10.1000/abc") << doi;
  }
  EXPECT_EQ(doiKey(""), "");
}

TEST(DuplicateRecords, TitleKeysIgnoreCaseBlanksAndPunctuation) {
  EXPECT_EQ(titleKey("Co-word  Analysis: a Review.", "2019"), titleKey("coword analysis a review", "2019"));
  EXPECT_NE(titleKey("Co-word analysis", "2019"), titleKey("Co-word analysis", "2020"));
  EXPECT_EQ(titleKey("  --  ", "2019"), "");
}

TEST(DuplicateRecords, TheSameDoiOrWithoutOneTheSameTitleAndYearIsOneWork) {
  DuplicateRecords seen;
  EXPECT_FALSE(seen.seenBefore(work("Maps of science", "2019", "10.1/A")));
  EXPECT_TRUE(seen.seenBefore(work("Maps of Science (corrected)", "2019", "https://doi.org/10.1/a")));
  // No DOI: the title and year decide, also against a record that had one.
  EXPECT_TRUE(seen.seenBefore(work("MAPS OF SCIENCE", "2019", "")));
  EXPECT_FALSE(seen.seenBefore(work("Maps of science", "2020", "")));
  // A different DOI is a different work, whatever its title.
  EXPECT_FALSE(seen.seenBefore(work("Maps of science", "2019", "10.1/b")));
  // Neither DOI nor title: nothing to tell it by, never a duplicate.
  EXPECT_FALSE(seen.seenBefore(work("", "2019", "")));
  EXPECT_FALSE(seen.seenBefore(work("", "2019", "")));
}

}  // namespace
}  // namespace coword
