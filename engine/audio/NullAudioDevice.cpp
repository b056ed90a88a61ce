/*
 * Drives a VoiceMixer from the caller's clock instead of a sound card. Submit changes the voices
 * at once, Advance turns seconds into whole frames and runs the mixer over them, and Collect
 * returns current positions followed by the voices that ended since the last call.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int kBlockFrames = 1024;
}

NullAudioDevice::NullAudioDevice(int sampleRate) : mixer_(sampleRate) {}

void NullAudioDevice::Submit(std::vector<VoiceCommand>& commands) {
    mixer_.Apply(commands, ended_);
}

void NullAudioDevice::Collect(std::vector<VoiceStatus>& out) {
    mixer_.Positions(positions_);
    out.insert(out.end(), positions_.begin(), positions_.end());
    for (auto& e : ended_) out.push_back(std::move(e));
    ended_.clear();
}

void NullAudioDevice::Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    // The fraction of a frame is carried over so rounding does not build up: at 48000 Hz, 0.0167 s
    // is 801.6 frames, so the first call advances 801 and the next 802.
    pendingFrames_ += seconds * mixer_.sampleRate();
    const auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    framesAdvanced_ += frames;
    if (!capture_) {
        // Advancing is exact in one step; still split, so one huge frame cannot overflow an int.
        for (std::int64_t left = frames; left > 0;) {
            const int n = static_cast<int>(std::min<std::int64_t>(left, 1 << 30));
            mixer_.Render(nullptr, n, ended_);
            left -= n;
        }
        return;
    }
    block_.resize(static_cast<std::size_t>(kBlockFrames) * VoiceMixer::kChannels);
    // The block size sets the length of a gain ramp in the capture; 2500 frames render as 1024,
    // 1024 and 452.
    for (std::int64_t left = frames; left > 0;) {
        const int n = static_cast<int>(std::min<std::int64_t>(left, kBlockFrames));
        mixer_.Render(block_.data(), n, ended_);
        captured_.insert(captured_.end(), block_.begin(), block_.begin() + n * VoiceMixer::kChannels);
        left -= n;
    }
}

float NullAudioDevice::CapturedPeak() const {
    float peak = 0.0f;
    for (float v : captured_) peak = std::max(peak, std::fabs(v));
    return peak;
}

}  // namespace Engine
