/*
 * Measures each frame's CPU time as the difference between two readings of the calling thread's
 * CPU clock, and hands out a captured copy on request.
 */
#include "framework/services/FrameTimingRecorder.h"

#include <ctime>

#include "engine/core/World.h"

namespace OrvaneKit::Fw {

FrameTimingRecorder& FrameTimingRecorder::Of(Engine::World& world) {
    return world.GetOrAddSystem<FrameTimingRecorder>();
}

// Returns -1 when the clock cannot be read; 2 s and 500,000,000 ns give 2500 ms.
double FrameTimingRecorder::ThreadCpuMilliseconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return -1.0;
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

void FrameTimingRecorder::PollEvents(Engine::World& /*world*/) {
    if (manual_) return;
    const double now = ThreadCpuMilliseconds();
    if (now < 0.0) return;  // no thread clock: statistics stay off
    // The first poll has no earlier reading and only stores one. Readings of 100.0 and then 104.5
    // give a frame of 4.5 ms.
    if (lastCpuMs_) finished_ = FrameTiming{now - *lastCpuMs_, 0.0};
    lastCpuMs_ = now;
}

void FrameTimingRecorder::CaptureFrameTimings() {
    captured_ = finished_;
}

std::uint32_t FrameTimingRecorder::GetLatestTimings(std::uint32_t count, FrameTiming* out) const {
    if (count == 0 || !out || !captured_) return 0;
    out[0] = *captured_;
    return 1;
}

}  // namespace OrvaneKit::Fw
