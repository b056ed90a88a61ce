#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

using VoiceId = std::uint64_t;

// An instruction from the main thread to the device's mixer. Positions are in frames of the voice's
// clip; gain is linear (source volume x groups x master), pitch a playback-rate factor.
struct VoiceCommand {
    enum class Kind : std::uint8_t { Start, Stop, Params, Pause, Resume, Seek };
    Kind kind = Kind::Stop;
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip::Pcm> pcm;  // Start only
    double position = 0.0;                      // Start, Seek
    float gain = 1.0f;                          // Start, Params
    float pitch = 1.0f;                         // Start, Params
    bool loop = false;                          // Start, Params
};

// A report from the device's mixer: where a voice is, or that it ended (reached the end of a clip
// that does not loop, or was stopped). An ended report hands the voice's sample block back, so that
// blocks are freed on the main thread and never on the mixing thread.
struct VoiceStatus {
    VoiceId voice = 0;
    double position = 0.0;
    bool ended = false;
    std::shared_ptr<const AudioClip::Pcm> pcm;
};

// Where the mix goes: a real output (SDL, mixing on its own thread) or the null device (mixing, if
// at all, on the main thread as the game clock advances). Every member is called on the main thread.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    virtual int sampleRate() const = 0;
    // True when playback runs on the device's own clock (Advance is then ignored).
    virtual bool realtime() const = 0;
    // Hands over the commands of one frame, in order; `commands` is left empty. Never blocks for
    // longer than the mixer thread takes to swap two buffers.
    virtual void Submit(std::vector<VoiceCommand>& commands) = 0;
    // Appends the reports gathered since the last call: positions first, then ended voices.
    virtual void Collect(std::vector<VoiceStatus>& out) = 0;
    // `seconds` of unscaled time passed on the main thread (once per frame).
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace Engine
