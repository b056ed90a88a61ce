#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/services/AudioManagerBase.h"

namespace OrvaneKit::Fw {

// A fixed pool of voices (audio sources on the manager's own object) that plays one looping background
// track with an optional fade and any number of one-shot effects. Fades run on the scaled game clock,
// once per frame. A fade stops writing as soon as it is superseded: by a newer fade on its voice, or by
// the voice being reset for another sound. Main thread only.
class SimpleAudioManager : public AudioManagerBase {
  public:
    static constexpr std::int32_t DefaultPriority = 128;
    static constexpr std::int32_t SePriority = 130;

    // One pooled audio source with its requested volume and fade factor (source volume = both).
    class Voice {
      public:
        explicit Voice(Engine::AudioSource& source) : source(&source) {}
        Engine::AudioSource* Source() const { return source.Get(); }
        float Volume() const { return volume; }
        void SetVolume(float value);
        float Fade() const { return fade; }
        void SetFade(float value);
        void ApplyVolume();
        // No clip, no group, no play-on-awake, no loop, priority 128, volume and fade 1; ends any fade.
        void Reset();
        // Incremented by Reset and by every new fade; a fade that sees another value has been superseded.
        std::uint64_t generation() const { return generation_; }
        std::uint64_t BeginFade() { return ++generation_; }

      private:
        Engine::Ref<Engine::AudioSource> source;
        float volume = 1.0f;
        float fade = 1.0f;
        std::uint64_t generation_ = 0;
    };

    std::vector<std::type_index> GetInstanceTypes() override;
    void Initialize(Context& context) override;

    // Starts the looping background track on a free voice unless one is already set (then nothing
    // changes, even for another clip). A fade time above 0 fades it in from silence.
    void PlayBgm(Engine::AudioClip* clip, float fadeTime, float volume);
    // A one-shot effect on a free voice; dropped (no log) when every voice is busy.
    void PlaySe(Engine::AudioClip* clip, float volume);
    // Fades out (when the time is above 0), stops and forgets the background track. Safe to call
    // again while a fade-out runs: the later call takes over and the earlier one completes without
    // touching the voice; with no track it completes at once.
    Engine::Task<void> StopBgm(float fadeTime);
    // A free voice prepared for `clip` on `channel`, or nullptr when none is free.
    Engine::AudioSource* CreateAudioSource(Engine::AudioClip* clip, Channel channel, bool loop);

    Engine::AudioSource* BgmAudioSource() const { return bgmVoice ? bgmVoice->Source() : nullptr; }
    const std::vector<std::shared_ptr<Voice>>& voices() const { return voices_; }
    std::int32_t maxSimultaneousPlayCount() const { return _maxSimultaneousPlayCount; }
    // The pool size made at Initialize (2 to 32).
    void SetMaxSimultaneousPlayCount(std::int32_t count);

    void CopyFrom(const Engine::Component& source, const Engine::CloneMap& map) override;

  private:
    std::shared_ptr<Voice> AcquireVoice();
    std::shared_ptr<Voice> PrepareVoice(Engine::AudioClip* clip, Channel channel, bool loop);
    // Both return true when they ran to their end, false when superseded.
    Engine::Task<bool> FadeInVoice(std::shared_ptr<Voice> voice, float fadeTime);
    Engine::Task<bool> FadeOutVoice(std::shared_ptr<Voice> voice, float fadeTime);

    std::int32_t _maxSimultaneousPlayCount = 16;
    std::shared_ptr<Voice> bgmVoice;
    std::vector<std::shared_ptr<Voice>> voices_;
};

}  // namespace OrvaneKit::Fw
