#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack-decay-sustain-release amplitude shape. Times in seconds, sustain a level 0..1. When the
// three ramps are longer than the clip they are shortened in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

struct ToneSpec {
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end (a linear glide); 0 keeps `frequency`
    float seconds = 0.2f;
    float amplitude = 0.5f;  // peak, 0..1
    Waveform waveform = Waveform::Sine;
    Envelope envelope = {};
    int sampleRate = 44100;
};

// Sound synthesis for tests and generated content. Every clip made here is mono unless stated, and
// deterministic: the same arguments give the same samples. Bad arguments throw std::invalid_argument
// naming the clip and the value.
class AudioSynth {
  public:
    static std::unique_ptr<AudioClip> Tone(std::string name, const ToneSpec& spec);
    // White noise from a seeded generator.
    static std::unique_ptr<AudioClip> Noise(std::string name, float seconds, float amplitude,
                                            std::uint32_t seed, const Envelope& envelope = {},
                                            int sampleRate = 44100);
    static std::unique_ptr<AudioClip> Silence(std::string name, float seconds, int sampleRate = 44100,
                                              int channels = 1);
    // Multiplies the clip's samples by the envelope (every channel alike).
    static void ApplyEnvelope(AudioClip& clip, const Envelope& envelope);
    // The parts one after another. All parts must share channels and sample rate.
    static std::unique_ptr<AudioClip> Concat(std::string name, std::span<const AudioClip* const> parts);
    // The parts summed sample by sample (clamped to -1..1), as long as the longest part. All parts must
    // share channels and sample rate.
    static std::unique_ptr<AudioClip> Mix(std::string name, std::span<const AudioClip* const> parts);
    // Gain of `envelope` at frame `i` of a clip of `frames` frames at `sampleRate`.
    static float EnvelopeGain(const Envelope& envelope, std::int64_t i, std::int64_t frames, int sampleRate);
};

}  // namespace Engine
