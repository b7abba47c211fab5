#include "base/heap_memory.h"

#include <gtest/gtest.h>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>

namespace coword {
namespace {

#if defined(__GLIBC__)
// glibc maps every block above 32 MiB apart; an allocator that does not show
// such a block in mallinfo2 (a sanitizer's) is not the one this setting tunes.
bool allocatorIsGlibcs() {
  const std::size_t before = mallinfo2().hblkhd;
  void* huge = std::malloc(64 << 20);
  const bool counted = huge != nullptr && mallinfo2().hblkhd >= before + (64 << 20);
  std::free(huge);
  return counted;
}

// Once a 16 MiB block has been freed, glibc by default keeps every later
// block of up to 16 MiB in its heap; with the setting, a 3 MiB block is still
// mapped apart, so freeing it hands its pages back at once.
TEST(HeapMemory, ALargeBlockAfterALargerOneIsStillMappedApart) {
  if (!allocatorIsGlibcs()) GTEST_SKIP() << "the allocator is not glibc's";
  mapLargeBlocksApart();
  void* larger = std::malloc(16 << 20);
  ASSERT_NE(larger, nullptr);
  std::memset(larger, 1, 16 << 20);
  std::free(larger);
  const std::size_t mappedBefore = mallinfo2().hblkhd;
  void* block = std::malloc(3 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (3 << 20));
  std::free(block);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}
#endif

}  // namespace
}  // namespace coword
