#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <vector>

#include "framework/core/ManagerBase.h"
#include "framework/services/EventData.h"
#include "framework/services/FrameTimingRecorder.h"

namespace OrvaneKit::Fw {

// Samples the world's frame timings every frame, keeps the CPU frame times of the last ten sampled
// frames, and turns them and two memory figures into the six performance entries of the periodic
// telemetry event. Initialize seeds the samples with one 0, so the mean is never of an empty set.
// Per-frame work allocates nothing. Main thread only.
class PerformanceMonitor : public ManagerBase {
  public:
    static constexpr std::int32_t SampleCount = 10;
    // Keys of MakePerformanceLogData, in their order.
    static constexpr const char* kFpsKey = "fps";
    static constexpr const char* kCpuKey = "cpu_frame_ms";
    static constexpr const char* kGpuKey = "gpu_frame_ms";
    static constexpr const char* kAverageKey = "average_frame_ms";
    static constexpr const char* kUsedMemoryKey = "used_memory_mb";
    static constexpr const char* kUnusedMemoryKey = "unused_memory_mb";

    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(PerformanceMonitor)}; }
    void Initialize(Context& context) override;

    float CpuFrameTime() const { return cpuFrameTime_; }
    float GpuFrameTime() const { return gpuFrameTime_; }
    float AverageFrameTime() const;
    float FPS() const;
    // Mebibytes at kibibyte resolution of the process's memory in use / held but unused.
    float UsedMemory() const;
    float UnusedMemory() const;
    // A new map: FPS, CPU, GPU, average frame time, used and unused memory, each as invariant float text.
    EventData MakePerformanceLogData() const;

    // bytes >> 10, as float, times 1/1024.
    static float ToMebibytes(std::uint64_t bytes);
    std::size_t sampleCountHeld() const { return count_; }

    // Test hooks: where the memory figures come from (defaults: MemoryCounters).
    using ByteCounter = std::function<std::uint64_t()>;
    void SetMemorySources(ByteCounter used, ByteCounter unused);

  protected:
    void Update() override;

  private:
    void Enqueue(float sample);

    float cpuFrameTime_ = 0.0f;
    float gpuFrameTime_ = 0.0f;
    std::array<FrameTiming, 1> frameTimings{};
    // A ring of at most SampleCount + 1 samples, oldest at head_.
    std::array<float, SampleCount + 1> samples_{};
    std::size_t head_ = 0, count_ = 0;
    FrameTimingRecorder* recorder_ = nullptr;
    ByteCounter usedBytes_, unusedBytes_;
};

}  // namespace OrvaneKit::Fw
