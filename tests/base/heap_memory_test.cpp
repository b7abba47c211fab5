#include "base/heap_memory.h"

#include <gtest/gtest.h>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>

namespace coword {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_UNDEFINED__)
// Once a 16 MiB block has been freed, glibc by default keeps every later
// block of up to 16 MiB in its heap; with the setting, a 3 MiB block is still
// mapped apart, so freeing it hands its pages back at once.
TEST(HeapMemory, ALargeBlockAfterALargerOneIsStillMappedApart) {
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
