/*
 * Advises the kernel about the huge pages lying wholly inside a buffer.
 */
#include "days/MemoryAdvice.h"

#include <sys/mman.h>
#include <cstdint>

namespace daybrook {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

void adviseHugePages(const void* data, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up and end rounds down: 4 MB starting at 1 MB leaves 2 MB to 4 MB.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (data != nullptr && last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace daybrook
