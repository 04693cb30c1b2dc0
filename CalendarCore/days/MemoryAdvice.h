#pragma once

#include <cstddef>

namespace daybrook {

// Asks the kernel to back the whole 2 MB pages inside a large buffer that is about to be
// filled with huge pages. Filling a fresh buffer otherwise takes one page fault per 4 KB,
// which costs more than the reading itself on some virtual machines. Small buffers are left
// alone; where the kernel declines, nothing changes.
void adviseHugePages(const void* data, std::size_t size);

}  // namespace daybrook
