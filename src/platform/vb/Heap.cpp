#include "platform/vb/Heap.h"

#include <malloc.h>

namespace vb {

void settleHeap()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void releaseFreedHeap()
{
    malloc_trim(0);
}

} // namespace vb
