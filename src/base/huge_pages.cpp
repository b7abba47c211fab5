#include "base/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace coword {

bool adviseHugePages(void* block, std::size_t size) {
#ifdef MADV_HUGEPAGE
  const auto first = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = (first + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t end = (first + size) & ~(kHugePageBytes - 1);
  if (end <= start) return false;
  return ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
#else
  (void)block;
  (void)size;
  return false;
#endif
}

}  // namespace coword

#ifndef COWORD_SANITIZE

// The other forms of new and delete (arrays, nothrow, aligned) are defined by
// the library in terms of these, or take their blocks from aligned_alloc,
// which free() gives back as well.
void* operator new(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      if (size >= coword::kHugePageBytes) coword::adviseHugePages(block, size);
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif
