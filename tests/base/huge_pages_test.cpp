/*
 * Checks that adviseHugePages advises a block only when the block spans whole huge pages, and that
 * a large vector of the program ends up in a mapping the kernel flags for huge pages. Helpers read
 * the kernel's transparent huge page mode and scan /proc/self/smaps for the VmFlags line of the
 * mapping that holds an address. Both tests skip when the mode is never, and the vector test also
 * skips under sanitizers.
 */
#include "base/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace coword {
namespace {

// Whether the kernel offers transparent huge pages to a region that asks.
bool hugePagesOffered() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  // The active mode is the bracketed one; an unreadable file gives no line, so getline fails and
  // the answer is false.
  return std::getline(setting, modes) && modes.find("[never]") == std::string::npos;
}

// The VmFlags line of the mapping that holds the address, from /proc/self/smaps.
std::string flagsOfMappingAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    // Mapping headers parse as hex, dash, hex; keys such as AnonHugePages also begin with hex
    // letters, which is why the dash is checked too.
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      // The trailing blank lets a search for a flag with a blank on each side also match the last
      // flag on the line.
      return line + " ";
    }
  }
  return "";
}

bool advisedForHugePages(const void* address) {
  return flagsOfMappingAt(address).find(" hg ") != std::string::npos;
}

TEST(HugePages, OnlyWhole2MiBPagesInsideABlockAreAdvised) {
  if (!hugePagesOffered()) GTEST_SKIP() << "transparent huge pages are off";
  struct Case {
    std::size_t size;
    bool advised;
  };
  for (const Case& c : {Case{kHugePageBytes / 2, false}, Case{3 * kHugePageBytes, true}}) {
    SCOPED_TRACE(c.size);
    const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(c.size)),
                                                            &std::free);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(adviseHugePages(block.get(), c.size), c.advised);
  }
}

// The program's own large containers come from the replaced operator new.
TEST(HugePages, ALargeContainerOfTheProgramIsAdvised) {
#ifdef COWORD_SANITIZE
  GTEST_SKIP() << "the sanitizers' allocator is in use";
#endif
  if (!hugePagesOffered()) GTEST_SKIP() << "transparent huge pages are off";
  std::vector<char> large(8 * kHugePageBytes, 1);
  EXPECT_TRUE(advisedForHugePages(large.data() + large.size() / 2))
      << flagsOfMappingAt(large.data() + large.size() / 2);
}

}  // namespace
}  // namespace coword
