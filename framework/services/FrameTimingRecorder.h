#pragma once
#include <cstdint>
#include <optional>

#include "engine/loop/System.h"

namespace OrvaneKit::Fw {

// One finished frame's timings, in milliseconds.
struct FrameTiming {
    double cpuFrameTime = 0.0;
    double gpuFrameTime = 0.0;
};

// The frame-timing statistics of a world: at the start of every frame (before any other system) it
// reads the main thread's CPU clock, so the difference to the previous frame's reading is the CPU time
// the previous frame took, waits and sleeps excluded. The GPU time is 0: no back-end measures it.
// CaptureFrameTimings takes the latest finished frame; GetLatestTimings hands it out until the next
// capture. Tests may switch to manual timings, which Push supplies instead of the clock.
class FrameTimingRecorder final : public Engine::System {
  public:
    static FrameTimingRecorder& Of(Engine::World& world);

    int order() const override { return -1000000; }
    void PollEvents(Engine::World& world) override;

    void CaptureFrameTimings();
    // Copies at most `count` records (0 or 1 here) into `out`; the number copied.
    std::uint32_t GetLatestTimings(std::uint32_t count, FrameTiming* out) const;

    // Manual mode: the clock is no longer read; each Push is one finished frame.
    void SetManual(bool manual) { manual_ = manual; }
    void Push(FrameTiming timing) { finished_ = timing; }
    // Forgets the finished frame (as if statistics were off).
    void ClearFinished() { finished_.reset(), captured_.reset(); }

  private:
    static double ThreadCpuMilliseconds();

    bool manual_ = false;
    std::optional<double> lastCpuMs_;
    std::optional<FrameTiming> finished_;
    std::optional<FrameTiming> captured_;
};

}  // namespace OrvaneKit::Fw
