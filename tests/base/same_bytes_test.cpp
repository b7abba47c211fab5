#include "base/same_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace coword {
namespace {

// For every length up to past the longest fast case, the texts alike, and
// unlike in each single position in turn: the answer is memcmp's.
TEST(SameBytes, AgreesWithMemcmpForEveryLengthAndEveryDifferingByte) {
  for (std::size_t n = 0; n <= 24; ++n) {
    const std::string a = std::string(n, ' ') + "x";  // a byte past the end that must not count
    std::string b = std::string(n, ' ') + "y";
    EXPECT_TRUE(sameBytes(a.data(), b.data(), n)) << n;
    EXPECT_TRUE(sameText(std::string_view(a.data(), n), std::string_view(b.data(), n))) << n;
    for (std::size_t at = 0; at < n; ++at) {
      b[at] = '0';
      EXPECT_FALSE(sameBytes(a.data(), b.data(), n)) << n << " at " << at;
      EXPECT_EQ(sameBytes(a.data(), b.data(), n), std::memcmp(a.data(), b.data(), n) == 0);
      b[at] = ' ';
    }
  }
  EXPECT_FALSE(sameText("      0", "     0"));
}

}  // namespace
}  // namespace coword
