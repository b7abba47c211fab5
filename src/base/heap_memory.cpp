/*
 * Both calls reach glibc's allocator only where its headers offer them; elsewhere each does
 * nothing.
 */
#include "base/heap_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace coword {

void mapLargeBlocksApart() {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 2 << 20);
#endif
}

void handBackFreePages() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace coword
