#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// The software mixer behind every device: a table of voices, each reading a clip's sample block at a
// rate of pitch x clip rate / output rate with linear interpolation, summed into interleaved stereo
// float output and clamped to -1..1. Gain changes ramp over one rendered block, so volume steps do
// not click. Not thread-safe: one thread owns it (the SDL callback thread or the main thread).
class VoiceMixer {
  public:
    static constexpr int kChannels = 2;

    explicit VoiceMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }
    // Applies commands in order; stopped voices are reported (ended) into `ended`. Clears `commands`.
    void Apply(std::vector<VoiceCommand>& commands, std::vector<VoiceStatus>& ended);
    // Mixes `frames` frames into `out` (frames x 2 floats, overwritten), or only advances the voices
    // when `out` is null. Voices that reach their end are reported into `ended` and removed.
    void Render(float* out, int frames, std::vector<VoiceStatus>& ended);
    // Replaces `out` with the position of every voice.
    void Positions(std::vector<VoiceStatus>& out) const;
    std::size_t voiceCount() const { return voices_.size(); }
    void Reserve(std::size_t voices) { voices_.reserve(voices); }

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip::Pcm> pcm;
        double position;  // clip frames
        float gain, currentGain, pitch;
        bool loop, paused;
    };
    Voice* Find(VoiceId id);
    void End(std::size_t index, std::vector<VoiceStatus>& ended);
    // Mixes one voice; false when it reached its end.
    bool MixVoice(Voice& v, float* out, int frames);
    bool AdvanceVoice(Voice& v, int frames);

    int sampleRate_;
    std::vector<Voice> voices_;
};

}  // namespace Engine
