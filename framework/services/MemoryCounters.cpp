/*
 * Asks Linux and the C library for memory figures on each call, caches nothing, and reports 0 when
 * a query fails.
 */
#include "framework/services/MemoryCounters.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace OrvaneKit::Fw {

std::uint64_t MemoryCounters::TotalAllocatedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    // The file counts in pages; the first field is read only to reach the second, the resident
    // count.
    if (!(statm >> size >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * static_cast<std::uint64_t>(page) : 0;
}

std::uint64_t MemoryCounters::ReservedUnusedBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint64_t>(info.fordblks) + static_cast<std::uint64_t>(info.fsmblks);
#else
    return 0;
#endif
}

std::int64_t MemoryCounters::SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page <= 0) return 0;
    // Multiplied as unsigned 64-bit so that a 32-bit long cannot overflow: 1,048,576 pages of 4096
    // bytes shift down to 4096 megabytes.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page)) >>
                                     20);
}

}  // namespace OrvaneKit::Fw
