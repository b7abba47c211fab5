/*
 * Tests withPeriodLinks. It puts a navigation bar into a period's map page right after the body
 * tag, naming the period and linking to the neighbouring periods' pages. It gives nullopt for a
 * page without a body.
 */
#include "evolution/period_map_links.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace coword {
namespace {

// The body tag sits on its own line, so the expected output shows the navigation bar between
// "<body>\n" and the main element.
const std::string kPage = "<!DOCTYPE html>\n<html><head><title>Map</title></head>\n<body>\n<main>map</main>\n</body></html>\n";

TEST(PeriodMapLinks, TheNavGoesRightAfterTheBodyTag) {
  EXPECT_EQ(withPeriodLinks(kPage, {2006, 2012}, Period{2001, 2005}, Period{2013, 2016}),
            "<!DOCTYPE html>\n<html><head><title>Map</title></head>\n<body>\n"
            "<nav class=\"periods\" aria-label=\"Periods\">Period 2006-2012 \xC2\xB7 "
            "<a href=\"../period-2001-2005/map.html\">previous: 2001-2005</a> \xC2\xB7 "
            "<a href=\"../period-2013-2016/map.html\">next: 2013-2016</a></nav>\n"
            "<main>map</main>\n</body></html>\n");
}

TEST(PeriodMapLinks, TheFirstAndLastPeriodsLinkOneWayOnly) {
  // Without a previous period, both the previous link and its separator are left out.
  EXPECT_EQ(withPeriodLinks(kPage, {2001, 2005}, std::nullopt, Period{2006, 2012}),
            "<!DOCTYPE html>\n<html><head><title>Map</title></head>\n<body>\n"
            "<nav class=\"periods\" aria-label=\"Periods\">Period 2001-2005 \xC2\xB7 "
            "<a href=\"../period-2006-2012/map.html\">next: 2006-2012</a></nav>\n"
            "<main>map</main>\n</body></html>\n");
  // A one-year period is still labelled with both years, as 2013-2013.
  EXPECT_EQ(withPeriodLinks(kPage, {2013, 2013}, Period{2006, 2012}, std::nullopt),
            "<!DOCTYPE html>\n<html><head><title>Map</title></head>\n<body>\n"
            "<nav class=\"periods\" aria-label=\"Periods\">Period 2013-2013 \xC2\xB7 "
            "<a href=\"../period-2006-2012/map.html\">previous: 2006-2012</a></nav>\n"
            "<main>map</main>\n</body></html>\n");
}

TEST(PeriodMapLinks, APageWithoutABodyIsLeftAlone) {
  // The result is nullopt whether or not neighbours are given.
  EXPECT_EQ(withPeriodLinks("<html><head></head></html>", {2001, 2005}, std::nullopt, std::nullopt),
            std::nullopt);
  EXPECT_EQ(withPeriodLinks("", {2001, 2005}, std::nullopt, Period{2006, 2007}), std::nullopt);
}

}  // namespace
}  // namespace coword
