#include "base/heap_memory.h"

#include <gtest/gtest.h>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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

// The process's resident memory in KiB, as the kernel counts it.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A freed block below one still in use stays resident in the heap until its
// pages are handed back.
TEST(HeapMemory, FreePagesBelowABlockInUseAreHandedBack) {
  if (!allocatorIsGlibcs()) GTEST_SKIP() << "the allocator is not glibc's";
  mapLargeBlocksApart();
  constexpr std::size_t kBlock = 1536 << 10;  // kept in the heap: below the 2 MiB threshold
  char* block = static_cast<char*>(std::malloc(kBlock));
  // Larger than any free block a test process has: it comes from the heap's top.
  char* above = static_cast<char*>(std::malloc(256 << 10));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(above, nullptr);
  ASSERT_GT(above, block);
  // Written through a volatile pointer: a plain memset before free may be left out.
  volatile char* const touched = block;
  for (std::size_t i = 0; i < kBlock; i += 4096) touched[i] = 1;
  std::free(block);
  const long held = residentKiB();
  handBackFreePages();
  const long after = residentKiB();
  std::free(above);
  EXPECT_GE(held - after, 1024) << "resident " << held << " KiB before, " << after << " KiB after";
}
#endif

}  // namespace
}  // namespace coword
