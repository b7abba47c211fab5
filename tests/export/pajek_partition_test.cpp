#include "export/pajek_partition.h"

#include <gtest/gtest.h>

#include "export/small_cosine_network.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using PajekPartition = testing::ScratchDirectoryTest;

// One line per vertex in word-list order, the order of the network file's
// vertices; the word without a theme in partition 0; the real-valued
// frequency as the tables hold it.
TEST_F(PajekPartition, PartitionAndVectorGoldenBytes) {
  const testing::SmallCosineNetwork net;
  writePajekPartition("cosine.clu", net.words);
  writePajekVector("cosine.vec", net.words);
  EXPECT_EQ(readFile("cosine.clu"), "*Vertices 4\r\n1\r\n1\r\n2\r\n0\r\n");
  EXPECT_EQ(readFile("cosine.vec"), "*Vertices 4\r\n10\r\n4\r\n2.500\r\n1\r\n");
  EXPECT_EQ(pajekPartitionText({}), "*Vertices 0\r\n");
}

}  // namespace
}  // namespace coword
