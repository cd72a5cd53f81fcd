#pragma once
// The process's heap policy, set once at start-up by the program (and by the
// benchmarks that stand for it, so they measure what it does).

namespace vb {

// Blocks up to 32 MB come from the heap, and up to 64 MB of freed heap is
// kept rather than handed back: a list of thousands of rows read again, or a
// report's page buffers, reuse the memory the last one freed instead of
// taking fresh pages from the system every time. These are the largest
// values the C library's own adaptive thresholds reach; set here once, no
// later setting fixes them lower.
void settleHeap();

// Hands the freed heap back to the system, after a large piece of work (a
// report drawn) that will not come again at once.
void releaseFreedHeap();

} // namespace vb
