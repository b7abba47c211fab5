#include "export/vosviewer_text_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/small_cosine_network.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using VosviewerTextFiles = testing::ScratchDirectoryTest;

// Positions in pixels with y turned upwards (-0 as 0); links and total
// strength over the two positive cosines of word 1; the tab of "café\tbar" a
// blank; the quoted label with its quotes doubled; word 4 without cluster.
TEST_F(VosviewerTextFiles, MapFileGoldenBytes) {
  const testing::SmallCosineNetwork net;
  const VosviewerContent content{net.words, net.cosines, net.scene, net.themeNames, "Occurrences",
                                 std::nullopt};
  writeVosviewerMap("cosine_vos_map.txt", content, vosviewerItems(content));
  EXPECT_EQ(readFile("cosine_vos_map.txt"),
            "id\tlabel\tx\ty\tcluster\tweight<Occurrences>\tweight<Links>\tweight<Total link strength>\n"
            "1\tnetwork\t10\t-5\t1\t10\t2\t1.066497\n"
            "2\t\"R&d \"\"lab\"\" <x>\"\t20.3\t-15\t1\t4\t1\t0.816497\n"
            "3\tcaf\xC3\xA9 bar\t30\t-25.1\t2\t2.5\t1\t0.25\n"
            "4\tzeta\t40\t0\t\t1\t0\t0\n");
}

// The score column only when years are given; a word without a year (not a
// finite number) has an empty cell.
TEST_F(VosviewerTextFiles, MapFileHasTheYearsOnlyWhenGiven) {
  const testing::SmallCosineNetwork net;
  const double none = std::numeric_limits<double>::quiet_NaN();
  const VosviewerContent content{net.words, net.cosines, net.scene, net.themeNames, "Sum of ratios",
                                 std::vector<double>{2019.5, none, 2020, 2018.25}};
  const std::string map = vosviewerMapText(content, vosviewerItems(content));
  EXPECT_EQ(map,
            "id\tlabel\tx\ty\tcluster\tweight<Sum of ratios>\tweight<Links>\tweight<Total link "
            "strength>\tscore<Avg. pub. year>\n"
            "1\tnetwork\t10\t-5\t1\t10\t2\t1.066497\t2019.5\n"
            "2\t\"R&d \"\"lab\"\" <x>\"\t20.3\t-15\t1\t4\t1\t0.816497\t\n"
            "3\tcaf\xC3\xA9 bar\t30\t-25.1\t2\t2.5\t1\t0.25\t2020\n"
            "4\tzeta\t40\t0\t\t1\t0\t0\t2018.25\n");
}

// Only the positive cosines above the diagonal: not the negative one, not
// the asterisks, not the diagonal; a network without any has an empty file.
TEST_F(VosviewerTextFiles, NetworkFileHoldsThePositiveCosines) {
  const testing::SmallCosineNetwork net;
  writeVosviewerNetwork("cosine_vos_network.txt", net.cosines);
  EXPECT_EQ(readFile("cosine_vos_network.txt"), "1\t2\t0.816497\n1\t3\t0.25\n");

  StoredMatrix unlinked(3);
  for (std::size_t r = 0; r < 3; ++r) unlinked.set(r, r, "1.000000");
  unlinked.set(0, 1, "-0.5");
  unlinked.set(1, 0, "-0.5");
  writeVosviewerNetwork("none.txt", unlinked);
  ASSERT_TRUE(fileExists("none.txt"));
  EXPECT_EQ(readFile("none.txt"), "");
}

}  // namespace
}  // namespace coword
