// How the run's heap gives memory back to the system. The peak resident
// memory of a run should not grow with the corpus: what the run holds at once
// is bounded by the word list, not by the documents.
#pragma once

namespace coword {

// Blocks of 2 MiB and more (held word-by-word tables, the clustering's graph)
// are mapped for themselves and handed back to the system when freed. By
// default glibc raises this threshold to the size of the largest block freed
// so far, after which such blocks stay in the heap, where the differently
// sized blocks of a later stage cannot reuse them: the peak then grew from
// 58 MiB at 20,000 documents to 66 MiB at 100,000. Called once, before
// anything is allocated in earnest.
void mapLargeBlocksApart();

// Hands the free pages inside the heap back to the system. Blocks a step has
// freed stay resident where blocks still in use lie above them, and the more
// documents the steps before went through, the more such pages there are.
// Called before the step that sets the run's peak, so that the peak is that
// step's own.
void handBackFreePages();

}  // namespace coword
