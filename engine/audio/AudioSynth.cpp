/*
 * Computes clips from numbers: tones and seeded noise are made sample by sample in mono and shaped
 * by an envelope, while Concat and Mix join finished clips. The generators and joiners check their
 * arguments first and throw std::invalid_argument naming the clip, then hand a complete buffer to
 * AudioClip, which owns it from there. ApplyEnvelope instead changes an existing clip.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
void Require(bool ok, const std::string& name, const std::string& what) {
    if (!ok) throw std::invalid_argument("AudioSynth '" + name + "': " + what);
}

// Rounds to the nearest frame, since a float length can fall just short: 0.7f s at 44100 Hz is
// about 30869.9995 and gives 30870. The limits cap the result at 600 x 192000 = 115200000 frames,
// which fits an int.
std::int64_t FramesFor(const std::string& name, float seconds, int sampleRate) {
    Require(std::isfinite(seconds) && seconds >= 0.0f && seconds <= 600.0f, name,
            "length must be 0..600 seconds, got " + std::to_string(seconds));
    Require(sampleRate >= 8000 && sampleRate <= 192000, name,
            "sample rate must be 8000..192000 Hz, got " + std::to_string(sampleRate));
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * sampleRate));
}

// Triangle runs from -1 at phase 0 to 1 at 0.5 and back; saw climbs from -1 towards 1. Both leave
// -1..1 if the phase leaves 0..1, so the caller has to wrap it.
float Wave(Waveform w, double phase) {  // phase in cycles, 0..1
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

void CheckParts(const std::string& name, std::span<const AudioClip* const> parts) {
    Require(!parts.empty(), name, "needs at least one part");
    for (const AudioClip* p : parts) {
        Require(p != nullptr, name, "a part is missing");
        // parts[0] may be read here because the first pass has already checked it for null.
        // Formats must agree since the raw interleaved values are joined with no conversion.
        Require(p->channels() == parts[0]->channels() && p->frequency() == parts[0]->frequency(), name,
                "part '" + p->name() + "' has another channel count or sample rate than '" +
                    parts[0]->name() + "'");
    }
}
}  // namespace

float AudioSynth::EnvelopeGain(const Envelope& e, std::int64_t i, std::int64_t frames, int sampleRate) {
    double a = std::max(0.0f, e.attack) * sampleRate, d = std::max(0.0f, e.decay) * sampleRate;
    double r = std::max(0.0f, e.release) * sampleRate;
    const double total = a + d + r;
    // When the stages are longer than the sound they shrink by one factor and keep their
    // proportions: stages of 100, 100 and 200 frames in a 200-frame sound become 50, 50 and 100.
    if (total > static_cast<double>(frames) && total > 0.0) {
        const double k = static_cast<double>(frames) / total;
        a *= k, d *= k, r *= k;
    }
    const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    const double t = static_cast<double>(i);
    double g;
    // A stage of zero length is never entered, so neither division below can be by zero.
    if (t < a) {
        g = t / a;
    } else if (t < a + d) {
        g = 1.0 - (1.0 - sustain) * (t - a) / d;
    } else {
        g = sustain;
    }
    const double releaseStart = static_cast<double>(frames) - r;
    // Release scales whatever level the earlier stages gave. With r = 100 and 200 frames, the
    // factor is 1 at frame 100 and 0.01 at frame 199, so the last frame is close to zero but not
    // at it.
    if (r > 0.0 && t >= releaseStart) g *= std::max(0.0, (static_cast<double>(frames) - t) / r);
    return static_cast<float>(g);
}

std::unique_ptr<AudioClip> AudioSynth::Tone(std::string name, const ToneSpec& s) {
    const std::int64_t frames = FramesFor(name, s.seconds, s.sampleRate);
    const float nyquist = s.sampleRate * 0.5f;
    Require(std::isfinite(s.frequency) && s.frequency > 0.0f && s.frequency < nyquist, name,
            "frequency must be above 0 and below " + std::to_string(nyquist) + " Hz");
    Require(s.endFrequency == 0.0f ||
                (std::isfinite(s.endFrequency) && s.endFrequency > 0.0f && s.endFrequency < nyquist),
            name, "end frequency must be 0 or above 0 and below " + std::to_string(nyquist) + " Hz");
    Require(std::isfinite(s.amplitude) && s.amplitude >= 0.0f && s.amplitude <= 1.0f, name,
            "amplitude must be 0..1");
    // An end frequency of 0 means a steady tone.
    const double f0 = s.frequency, f1 = s.endFrequency > 0.0f ? s.endFrequency : s.frequency;
    std::vector<float> data(static_cast<std::size_t>(frames));
    double phase = 0.0;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Dividing by frames - 1 puts the last sample exactly on the end frequency; a single frame
        // takes f0, as the division would be 0 / 0.
        const double f =
            frames > 1 ? f0 + (f1 - f0) * static_cast<double>(i) / static_cast<double>(frames - 1) : f0;
        data[static_cast<std::size_t>(i)] =
            s.amplitude * Wave(s.waveform, phase) * EnvelopeGain(s.envelope, i, frames, s.sampleRate);
        // Adding up phase step by step keeps the wave continuous while the frequency glides. At
        // 11025 Hz and 44100 samples per second the phase goes 0, 0.25, 0.5, 0.75 and wraps to 0.
        phase += f / s.sampleRate;
        phase -= std::floor(phase);
    }
    return AudioClip::FromSamples(std::move(name), std::move(data), 1, s.sampleRate);
}

std::unique_ptr<AudioClip> AudioSynth::Noise(std::string name, float seconds, float amplitude,
                                             std::uint32_t seed, const Envelope& envelope, int sampleRate) {
    const std::int64_t frames = FramesFor(name, seconds, sampleRate);
    Require(std::isfinite(amplitude) && amplitude >= 0.0f && amplitude <= 1.0f, name,
            "amplitude must be 0..1");
    std::uint32_t x = seed ? seed : 0x9E3779B9u;  // xorshift32 has no zero state
    std::vector<float> data(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        // The state depends only on the seed, so equal arguments give the same noise again.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        // Maps the 32-bit state to -1..1: 2147483648 becomes 0 and the largest value becomes 1.
        const float white = static_cast<float>(x) / 2147483648.0f - 1.0f;
        data[static_cast<std::size_t>(i)] = amplitude * white * EnvelopeGain(envelope, i, frames, sampleRate);
    }
    return AudioClip::FromSamples(std::move(name), std::move(data), 1, sampleRate);
}

std::unique_ptr<AudioClip> AudioSynth::Silence(std::string name, float seconds, int sampleRate,
                                               int channels) {
    const std::int64_t frames = FramesFor(name, seconds, sampleRate);
    // The channel count is not checked here; Create throws if it is out of range.
    return AudioClip::Create(std::move(name), static_cast<int>(frames), channels, sampleRate);
}

void AudioSynth::ApplyEnvelope(AudioClip& clip, const Envelope& envelope) {
    const auto& pcm = *clip.pcm();
    // The clip's block is shared and read-only, so the work is done on a copy and written back
    // with SetData. `pcm` refers to the old block and must not be read after that call.
    std::vector<float> data = pcm.data;
    for (std::int64_t i = 0; i < pcm.frames; ++i) {
        const float g = EnvelopeGain(envelope, i, pcm.frames, pcm.frequency);
        // All channels of a frame get the same gain, which keeps their balance. In stereo, frame 3
        // channel 1 is index 7.
        for (int c = 0; c < pcm.channels; ++c) data[static_cast<std::size_t>(i * pcm.channels + c)] *= g;
    }
    clip.SetData(data, 0);
}

std::unique_ptr<AudioClip> AudioSynth::Concat(std::string name, std::span<const AudioClip* const> parts) {
    CheckParts(name, parts);
    std::vector<float> data;
    for (const AudioClip* p : parts) data.insert(data.end(), p->pcm()->data.begin(), p->pcm()->data.end());
    return AudioClip::FromSamples(std::move(name), std::move(data), parts[0]->channels(),
                                  parts[0]->frequency());
}

std::unique_ptr<AudioClip> AudioSynth::Mix(std::string name, std::span<const AudioClip* const> parts) {
    CheckParts(name, parts);
    std::size_t size = 0;
    // The result is as long as the longest part; shorter ones simply add nothing after their end.
    for (const AudioClip* p : parts) size = std::max(size, p->pcm()->data.size());
    std::vector<float> data(size, 0.0f);
    for (const AudioClip* p : parts) {
        const auto& src = p->pcm()->data;
        for (std::size_t i = 0; i < src.size(); ++i) data[i] += src[i];
    }
    // Clamped once after all parts are summed: 0.8 + 0.7 - 0.6 gives 0.9, whereas clamping after
    // each part would give 0.4.
    for (float& v : data) v = std::clamp(v, -1.0f, 1.0f);
    return AudioClip::FromSamples(std::move(name), std::move(data), parts[0]->channels(),
                                  parts[0]->frequency());
}

}  // namespace Engine
