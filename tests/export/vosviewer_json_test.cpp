/*
 * Checks writeVosviewerJson on the four-word cosine network: exact bytes for one run, and a parse
 * with nlohmann::json that reads the labels back when the labels are odd and there are no links,
 * themes or years. Both tests build the items with vosviewerItems from the same content the writer
 * receives.
 */
#include "export/vosviewer_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "export/small_cosine_network.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using VosviewerJson = testing::ScratchDirectoryTest;

TEST_F(VosviewerJson, GoldenBytes) {
  const testing::SmallCosineNetwork net;
  // The NaN year leaves word 4 without a scores object, just as its theme 0 leaves it without a
  // cluster.
  const VosviewerContent content{net.words, net.cosines, net.scene, net.themeNames, "Occurrences",
                                 std::vector<double>{2019.5, 2021, 2020, std::nan("")}};
  writeVosviewerJson("cosine_vos.json", content, vosviewerItems(content));
  EXPECT_EQ(
      readFile("cosine_vos.json"),
      "{\"network\":{\"items\":[\n"
      "{\"id\":1,\"label\":\"network\",\"x\":10,\"y\":-5,\"cluster\":1,\"weights\":{\"Occurrences\":10,"
      "\"Links\":2,\"Total link strength\":1.066497},\"scores\":{\"Avg. pub. year\":2019.5}},\n"
      "{\"id\":2,\"label\":\"R\\u0026d \\\"lab\\\" \\u003cx\\u003e\",\"x\":20.3,\"y\":-15,\"cluster\":1,"
      "\"weights\":{\"Occurrences\":4,\"Links\":1,\"Total link strength\":0.816497},"
      "\"scores\":{\"Avg. pub. year\":2021}},\n"
      "{\"id\":3,\"label\":\"caf\\u00e9\\u0009bar\",\"x\":30,\"y\":-25.1,\"cluster\":2,\"weights\":{"
      "\"Occurrences\":2.5,\"Links\":1,\"Total link strength\":0.25},\"scores\":{\"Avg. pub. year\":2020}},\n"
      "{\"id\":4,\"label\":\"zeta\",\"x\":40,\"y\":0,\"weights\":{\"Occurrences\":1,\"Links\":0,"
      "\"Total link strength\":0}}\n"
      "],\"links\":[\n"
      "{\"source_id\":1,\"target_id\":2,\"strength\":0.816497},\n"
      "{\"source_id\":1,\"target_id\":3,\"strength\":0.25}\n"
      "],\"clusters\":[\n"
      "{\"cluster\":1,\"label\":\"network\"},\n"
      "{\"cluster\":2,\"label\":\"caf\\u00e9\\u0009bar\"}\n"
      "]}}\n");
}

// Whatever the labels hold (a byte that is no UTF-8, a control character),
// and with no links and no themes, the file parses, and reads back as the
// words it was written from.
TEST_F(VosviewerJson, ParsesWithAnyLabelsAndWithoutLinks) {
  testing::SmallCosineNetwork net;
  net.words[0].spelling = "bad \xFF byte";
  net.words[1].spelling = "esc \x1B and \xE2\x80\xA8 line separator";
  for (NetworkWord& word : net.words) word.theme = 0;
  StoredMatrix unlinked(4);
  const std::vector<std::string> noThemes;
  // A StoredMatrix with no cells set yields no links, theme 0 everywhere yields no clusters, and
  // nullopt years yield no scores.
  const VosviewerContent content{net.words, unlinked, net.scene, noThemes, "Sum of ratios", std::nullopt};
  writeVosviewerJson("cos_oe_vos.json", content, vosviewerItems(content));
  const nlohmann::json json = nlohmann::json::parse(readFile("cos_oe_vos.json"));
  const auto& items = json.at("network").at("items");
  ASSERT_EQ(items.size(), 4U);
  // The invalid 0xFF byte reads back as U+FFFD, while ESC and U+2028 come back unchanged.
  EXPECT_EQ(items[0].at("label"), "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(items[1].at("label"), "esc \x1B and \xE2\x80\xA8 line separator");
  EXPECT_EQ(items[2].at("weights").at("Sum of ratios"), 2.5);
  for (const auto& item : items) {
    EXPECT_FALSE(item.contains("cluster"));
    EXPECT_FALSE(item.contains("scores"));
  }
  EXPECT_TRUE(json.at("network").at("links").empty());
  EXPECT_TRUE(json.at("network").at("clusters").empty());
}

}  // namespace
}  // namespace coword
