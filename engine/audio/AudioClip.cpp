/*
 * Creates audio clips from silence or from given samples, and copies sample ranges in and out.
 * Samples are interleaved floats, one per channel in each frame, and the offsets taken here count
 * frames rather than floats. Sample data is replaced as a whole instead of being edited in place,
 * so a holder of the earlier buffer keeps seeing unchanged samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Runs before any size is computed: a negative length would turn into a huge unsigned one, and
// zero channels would make the divisions in FromSamples invalid.
void Validate(const std::string& name, std::int64_t frames, int channels, int frequency) {
    if (channels < 1 || channels > 8)
        throw std::invalid_argument("AudioClip '" + name + "': channels must be 1..8, got " +
                                    std::to_string(channels));
    if (frequency < 1 || frequency > 384000)
        throw std::invalid_argument("AudioClip '" + name + "': frequency must be 1..384000 Hz, got " +
                                    std::to_string(frequency));
    if (frames < 0)
        throw std::invalid_argument("AudioClip '" + name + "': length must not be negative, got " +
                                    std::to_string(frames));
}
}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    Validate(name, lengthSamples, channels, frequency);
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = channels;
    pcm->frequency = frequency;
    pcm->frames = lengthSamples;
    // The cast comes before the multiplication so that it is done in size_t: 500000000 frames of 8
    // channels would overflow an int.
    pcm->data.assign(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    // The length is passed as 0 because it is only derived below, once the channel count is known
    // to be a valid divisor.
    Validate(name, 0, channels, frequency);
    // With 2 channels, 7 samples are refused, while 8 give 4 frames.
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + name + "': " + std::to_string(interleaved.size()) +
                                    " samples are not a whole number of " + std::to_string(channels) +
                                    "-channel frames");
    // NaN and infinities become silence here, as they do in SetData.
    for (float& v : interleaved)
        if (!std::isfinite(v)) v = 0.0f;
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = channels;
    pcm->frequency = frequency;
    pcm->frames = static_cast<std::int64_t>(interleaved.size() / channels);
    pcm->data = std::move(interleaved);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // An offset equal to the length is accepted and writes nothing. This bound also keeps the
    // subtraction below from wrapping around.
    if (offsetSamples < 0 || offsetSamples > pcm_->frames) return false;
    auto copy = std::make_shared<Pcm>(*pcm_);
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * copy->channels;
    // Data beyond the clip's end is dropped. In a stereo clip of 100 frames, offset 90 starts at
    // float 180, so only 20 of 50 given floats are written.
    const std::size_t count = std::min(data.size(), copy->data.size() - start);
    for (std::size_t i = 0; i < count; ++i) copy->data[start + i] = std::isfinite(data[i]) ? data[i] : 0.0f;
    pcm_ = std::move(copy);
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > pcm_->frames) return false;
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * pcm_->channels;
    // When fewer floats remain than `out` can hold, the rest of `out` is left untouched and the
    // call still returns true.
    const std::size_t count = std::min(out.size(), pcm_->data.size() - start);
    std::copy_n(pcm_->data.begin() + static_cast<std::ptrdiff_t>(start), count, out.begin());
    return true;
}

}  // namespace Engine
