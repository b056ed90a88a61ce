#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {

// The device of headless runs and tests, and the fallback when no output can be opened. Playback
// advances by the main thread's unscaled frame time, so voices end and free themselves exactly as
// they would on a real output. Only when capture is on is the mix actually computed (and kept, as
// interleaved stereo), which tests use to hear what the mixer did.
class NullAudioDevice final : public AudioDevice {
  public:
    explicit NullAudioDevice(int sampleRate = 48000);

    const char* name() const override { return "null"; }
    int sampleRate() const override { return mixer_.sampleRate(); }
    bool realtime() const override { return false; }
    void Submit(std::vector<VoiceCommand>& commands) override;
    void Collect(std::vector<VoiceStatus>& out) override;
    void Advance(double seconds) override;

    void SetCapture(bool on) { capture_ = on; }
    bool capture() const { return capture_; }
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }
    // Largest absolute sample captured so far (0 when nothing was captured).
    float CapturedPeak() const;
    std::int64_t framesAdvanced() const { return framesAdvanced_; }
    std::size_t voiceCount() const { return mixer_.voiceCount(); }

  private:
    VoiceMixer mixer_;
    std::vector<VoiceStatus> ended_;
    std::vector<VoiceStatus> positions_;
    std::vector<float> block_;
    std::vector<float> captured_;
    double pendingFrames_ = 0.0;
    std::int64_t framesAdvanced_ = 0;
    bool capture_ = false;
};

}  // namespace Engine
