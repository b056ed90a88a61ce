/*
 * Feeds a ring of CPU frame times once per frame and derives the mean and the frame rate from it
 * on demand. Update does nothing until Initialize has fetched the world's recorder. Memory is not
 * sampled per frame but read when the log data is built.
 */
#include "framework/services/PerformanceMonitor.h"

#include "engine/core/World.h"
#include "framework/services/InvariantText.h"
#include "framework/services/MemoryCounters.h"

namespace OrvaneKit::Fw {

void PerformanceMonitor::Initialize(Context& /*context*/) {
    recorder_ = &FrameTimingRecorder::Of(world());
    Enqueue(0.0f);
}

void PerformanceMonitor::Update() {
    if (!recorder_) return;
    recorder_->CaptureFrameTimings();
    // With no timing available yet, the previous figures and samples stay as they are.
    if (recorder_->GetLatestTimings(1, frameTimings.data()) == 0) return;
    cpuFrameTime_ = static_cast<float>(frameTimings[0].cpuFrameTime);
    gpuFrameTime_ = static_cast<float>(frameTimings[0].gpuFrameTime);
    Enqueue(cpuFrameTime_);
    // The ring has one slot more than it keeps, so a sample is added first and the oldest dropped
    // after. With head 0 and ten held, the new one goes to slot 10, then head moves to 1 and the
    // count returns to 10.
    if (count_ > static_cast<std::size_t>(SampleCount)) {
        head_ = (head_ + 1) % samples_.size();
        --count_;
    }
}

// Does not check for a full ring; the caller must trim before the next call.
void PerformanceMonitor::Enqueue(float sample) {
    samples_[(head_ + count_) % samples_.size()] = sample;
    ++count_;
}

float PerformanceMonitor::AverageFrameTime() const {
    if (count_ == 0) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < count_; ++i) sum += samples_[(head_ + i) % samples_.size()];
    return sum / static_cast<float>(count_);
}

float PerformanceMonitor::FPS() const {
    const float average = AverageFrameTime();
    // Frame times are in milliseconds, so a mean of 16 gives 62.5. A mean of 0, as with only the
    // seed held, gives 0 instead of a division by zero.
    return average > 0.0f ? 1000.0f / average : 0.0f;
}

float PerformanceMonitor::ToMebibytes(std::uint64_t bytes) {
    // The shift drops any part of a kibibyte: 1,572,864 bytes become 1536, then 1.5, while 1023
    // bytes give 0.
    return static_cast<float>(bytes >> 10) * 0.0009765625f;
}

float PerformanceMonitor::UsedMemory() const {
    // An empty function means no override, so passing empty ones to SetMemorySources restores the
    // defaults.
    return ToMebibytes(usedBytes_ ? usedBytes_() : MemoryCounters::TotalAllocatedBytes());
}

float PerformanceMonitor::UnusedMemory() const {
    return ToMebibytes(unusedBytes_ ? unusedBytes_() : MemoryCounters::ReservedUnusedBytes());
}

EventData PerformanceMonitor::MakePerformanceLogData() const {
    EventData data;
    data.Reserve(9);  // the analytics manager adds three entries
    data.Set(kFpsKey, InvariantText::Float(FPS()));
    data.Set(kCpuKey, InvariantText::Float(CpuFrameTime()));
    data.Set(kGpuKey, InvariantText::Float(GpuFrameTime()));
    data.Set(kAverageKey, InvariantText::Float(AverageFrameTime()));
    data.Set(kUsedMemoryKey, InvariantText::Float(UsedMemory()));
    data.Set(kUnusedMemoryKey, InvariantText::Float(UnusedMemory()));
    return data;
}

void PerformanceMonitor::SetMemorySources(ByteCounter used, ByteCounter unused) {
    usedBytes_ = std::move(used);
    unusedBytes_ = std::move(unused);
}

}  // namespace OrvaneKit::Fw
