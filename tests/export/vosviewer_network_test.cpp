#include "export/vosviewer_network.h"

#include <gtest/gtest.h>

#include "export/small_cosine_network.h"

namespace coword {
namespace {

// VOSviewer refuses clusters beyond 1000: the 1001st theme, like a word
// without one, has no cluster, and the labels stop at cluster 1000.
TEST(VosviewerNetwork, ClustersStopWhereVosviewerStops) {
  testing::SmallCosineNetwork net;
  const struct {
    std::size_t theme;
    std::size_t cluster;
  } cases[] = {{0, 0}, {1, 1}, {1000, 1000}, {1001, 0}, {5000, 0}};
  std::vector<std::string> names(1001);
  for (std::size_t t = 0; t < names.size(); ++t) names[t] = "theme " + std::to_string(t + 1);
  for (const auto& c : cases) {
    net.words[2].theme = c.theme;
    const VosviewerContent content{net.words, net.cosines, net.scene, names, "Occurrences",
                                   std::nullopt};
    EXPECT_EQ(vosviewerItems(content)[2].cluster, c.cluster) << c.theme;
    const std::vector<std::string> labels = vosviewerClusterLabels(content);
    ASSERT_EQ(labels.size(), kVosviewerClusterCount);
    EXPECT_EQ(labels.back(), "theme 1000");
  }
}

}  // namespace
}  // namespace coword
