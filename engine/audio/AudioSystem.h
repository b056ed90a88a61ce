#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/loop/System.h"

namespace Engine {

class AudioSource;
class World;

// Plays the world's audio sources through one output device. Each frame, at host-event time
// (phase 2), it hands the device the commands given since the last frame, lets the null device
// advance by the unscaled frame time, and applies the device's reports (positions; voices that
// ended, which makes their sources stop playing). At the end of the frame (phase 11) it recomputes
// every playing voice's gain from its source's volume and mute, its output group chain and the
// master group, and hands over the frame's commands. Main thread only.
//
// The device opens on first use: the null device when asked for or, by default, when the world is
// headless; otherwise SDL's default output, falling back to the null device (with one info log)
// when SDL has no audio driver or device.
class AudioSystem final : public System {
  public:
    enum class DeviceKind { Auto, Null, Sdl };
    struct Options {
        DeviceKind device = DeviceKind::Auto;
        int sampleRate = 48000;
        int bufferFrames = 1024;  // SDL callback size, in frames (about 21 ms at 48 kHz)
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;

    // The world's audio system (created, with default options, on first use) with its device open.
    static AudioSystem& Get(World& world);

    AudioDevice& device();
    // The mixer whose master group carries every source without an output group: the mixer given to
    // SetMainMixer while it lives, else a built-in CreateDefault() mixer owned by this system.
    AudioMixer& mainMixer();
    void SetMainMixer(AudioMixer* mixer);  // null goes back to the built-in mixer
    // Voices started and not yet reported ended or stopped.
    std::size_t voiceCount() const { return owners_.size(); }

    int order() const override { return 1000; }
    void PollEvents(World& world) override;
    void EndOfFrame(World& world) override;

  private:
    friend class AudioSource;

    void OpenDevice(bool headless);
    VoiceId StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip::Pcm> pcm, double position,
                       float gain, float pitch, bool loop);
    void StopVoice(VoiceId id);
    void Send(VoiceCommand command) { pending_.push_back(std::move(command)); }
    float MasterGain() { return mainMixer().masterGroup().EffectiveGain(); }
    void Flush();

    Options options_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> defaultMixer_;
    Ref<AudioMixer> mainMixer_;
    std::vector<VoiceCommand> pending_;
    std::vector<VoiceStatus> statuses_;
    std::unordered_map<VoiceId, Ref<AudioSource>> owners_;
    std::vector<Ref<AudioSource>> active_;  // sources with voices, each once
    VoiceId nextVoice_ = 1;
};

}  // namespace Engine
