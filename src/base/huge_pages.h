// Large blocks of the program's own containers on huge pages.
//
// The word-by-word steps fill blocks of several megabytes (N x N sums, the
// held cells of a table, the layout's arrays), and each 4 KiB page of such a
// block costs a page fault when it is first written. On a virtual machine a
// fault is dear (12 us a page on the one this was measured on, against 0.1 us
// for the write itself), so a run at 1,000 documents spent about a fifth of
// its time in faults. Backed by 2 MiB pages, a block faults once per 2 MiB.
//
// The replaced `operator new` takes every block from malloc as before and,
// for a block of 2 MiB or more, asks the kernel (madvise MADV_HUGEPAGE) to
// back the whole 2 MiB pages inside it with huge pages; `operator delete`
// frees it as before. Where transparent huge pages are off, the advice is
// refused and nothing changes. Builds with the sanitizers keep their own
// allocator, and with it no advice.
#pragma once

#include <cstddef>

namespace coword {

// Blocks of at least this many bytes are advised.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Asks for huge pages for the whole 2 MiB pages inside the block; false when
// there are none or the kernel refused.
bool adviseHugePages(void* block, std::size_t size);

}  // namespace coword
