#pragma once

#include <cstddef>

namespace daybrook {

// Asks the kernel to back the whole 2 MB pages inside a large buffer that is about to be
// filled with huge pages. Filling a fresh buffer otherwise takes one page fault per 4 KB,
// which costs more than the reading itself on some virtual machines. Small buffers are left
// alone; where the kernel declines, nothing changes.
void adviseHugePages(const void* data, std::size_t size);

// Lets every thread allocate from one pool, unless MALLOC_ARENA_MAX chose otherwise. The C
// library gives threads that allocate at once pools of their own; what the threads that read
// the calendars keep in theirs stays beside pages they no longer fill, about a sixth again as
// much as the events themselves. Call before the threads start.
void shareOneAllocatorPool();

}  // namespace daybrook
