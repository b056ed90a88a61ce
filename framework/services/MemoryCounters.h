#pragma once
#include <cstdint>

namespace OrvaneKit::Fw {

// Memory figures of the process and the device, read from the host when asked.
struct MemoryCounters {
    // The process's resident memory in bytes (/proc/self/statm); 0 when it cannot be read.
    static std::uint64_t TotalAllocatedBytes();
    // Bytes the allocator holds for the process but has not handed out (free heap); 0 when unknown.
    static std::uint64_t ReservedUnusedBytes();
    // The device's physical memory in megabytes (sysconf); 0 when unknown.
    static std::int64_t SystemMemoryMegabytes();
};

}  // namespace OrvaneKit::Fw
