/*
 * Checks withWordStatistics: it replaces the null inside the page's word-statistics block with the
 * given fields and rows and leaves every other byte alone. When the page holds no such null block,
 * including a page it has already filled, it returns no value.
 */
#include "export/map_statistics.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

const char* const kPage =
    "<p>x</p>\n<script type=\"application/json\" id=\"word-statistics\">null</script>\n<script>go()</script>\n";

TEST(MapStatistics, FillsTheEmptyBlockAndNothingElse) {
  const WordStatistics statistics{{"WORDFRQ", "CHI_SQ"}, {{"10", "1.500000"}, {"3", "************"}}};
  EXPECT_EQ(withWordStatistics(kPage, statistics),
            "<p>x</p>\n<script type=\"application/json\" id=\"word-statistics\">"
            R"({"fields":["WORDFRQ","CHI_SQ"],"rows":[["10","1.500000"],["3","************"]]})"
            "</script>\n<script>go()</script>\n");
}

TEST(MapStatistics, LeavesPagesWithoutAnEmptyBlock) {
  const WordStatistics statistics{{"WORDFRQ"}, {{"1"}}};
  const std::string filled = *withWordStatistics(kPage, statistics);
  EXPECT_EQ(withWordStatistics(filled, statistics), std::nullopt);
  EXPECT_EQ(withWordStatistics("<p>another page</p>", statistics), std::nullopt);
}

}  // namespace
}  // namespace coword
