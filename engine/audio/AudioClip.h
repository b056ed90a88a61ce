#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// PCM sound data: interleaved 32-bit float samples in -1..1, 1 to 8 channels, any sample rate.
// `samples()` counts frames (one sample per channel), as engines usually do.
//
// The sample data is held in an immutable shared block: a playing voice keeps the block it started
// with, so a clip may be changed (SetData copies on write) or destroyed while it plays without the
// mixer thread ever reading freed or half-written memory.
class AudioClip final : public Object {
  public:
    struct Pcm {
        std::vector<float> data;  // interleaved, frames * channels values
        int channels = 1;
        int frequency = 44100;
        std::int64_t frames = 0;
    };

    // A silent clip of `lengthSamples` frames. Throws std::invalid_argument naming the clip when a
    // value is out of range (channels 1..8, frequency 1..384000, length >= 0).
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip holding `interleaved` (its size must be a multiple of `channels`).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);

    int samples() const { return static_cast<int>(pcm_->frames); }
    int channels() const { return pcm_->channels; }
    int frequency() const { return pcm_->frequency; }
    float length() const {
        return pcm_->frequency > 0 ? static_cast<float>(pcm_->frames) / pcm_->frequency : 0.0f;
    }

    // Writes interleaved values starting at frame `offsetSamples`; values past the end are ignored.
    // False (and nothing written) when the offset is outside the clip. Non-finite values become 0.
    bool SetData(std::span<const float> data, int offsetSamples = 0);
    // Reads interleaved values starting at frame `offsetSamples`; false when the offset is outside.
    bool GetData(std::span<float> out, int offsetSamples = 0) const;

    const std::shared_ptr<const Pcm>& pcm() const { return pcm_; }

  private:
    AudioClip(std::string name, std::shared_ptr<const Pcm> pcm);
    std::shared_ptr<const Pcm> pcm_;
};

}  // namespace Engine
