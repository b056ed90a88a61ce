/*
 * Plays background music and sound effects through a fixed pool of voices, each wrapping an audio
 * source on the manager's object. A play request takes the first idle voice, resets it and
 * configures it; when none is idle, the request is dropped. At most one voice is held as the music
 * voice, from PlayBgm until a stop completes. Fades run as coroutines over frames and check the
 * voice's generation number after each wait, so newer use of the voice ends them.
 */
#include "framework/services/SimpleAudioManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/Awaiters.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "framework/services/RoutineWaits.h"

namespace OrvaneKit::Fw {

void SimpleAudioManager::Voice::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void SimpleAudioManager::Voice::SetFade(float value) {
    fade = value;
    ApplyVolume();
}

void SimpleAudioManager::Voice::ApplyVolume() {
    // Volume and fade are kept apart so that a fade never overwrites the requested level: volume
    // 0.8 at fade 0.5 plays at 0.4.
    if (auto* s = source.Get()) s->SetVolume(volume * fade);
}

void SimpleAudioManager::Voice::Reset() {
    // Makes a fade still running on this voice stop at its next check, before it can alter the
    // sound that reuses the voice.
    ++generation_;
    if (auto* s = source.Get()) {
        s->SetClip(nullptr);
        s->SetOutputAudioMixerGroup(nullptr);
        s->SetPlayOnAwake(false);
        s->SetLoop(false);
        s->SetPriority(DefaultPriority);
    }
    volume = 1.0f;
    fade = 1.0f;
    ApplyVolume();
}

std::vector<std::type_index> SimpleAudioManager::GetInstanceTypes() {
    auto types = AudioManagerBase::GetInstanceTypes();
    types.emplace_back(typeid(SimpleAudioManager));
    return types;
}

void SimpleAudioManager::SetMaxSimultaneousPlayCount(std::int32_t count) {
    // Takes effect at the next Initialize, which is where the voices are created.
    if (count < 2 || count > 32)
        throw std::invalid_argument("The voice count of '" + gameObject().name() + "' must be 2 to 32, not " +
                                    std::to_string(count));
    _maxSimultaneousPlayCount = count;
}

void SimpleAudioManager::Initialize(Context& context) {
    AudioManagerBase::Initialize(context);
    voices_.clear();
    voices_.reserve(static_cast<std::size_t>(_maxSimultaneousPlayCount));
    for (std::int32_t i = 0; i < _maxSimultaneousPlayCount; ++i) {
        auto& source = gameObject().AddComponent<Engine::AudioSource>();
        source.SetPlayOnAwake(false);
        voices_.push_back(std::make_shared<Voice>(source));
    }
    bgmVoice.reset();
}

std::shared_ptr<SimpleAudioManager::Voice> SimpleAudioManager::AcquireVoice() {
    for (auto& voice : voices_) {
        Engine::AudioSource* source = voice->Source();
        // Not playing is the whole test for a free voice; a voice whose source no longer exists is
        // skipped.
        if (source && !source->isPlaying()) {
            voice->Reset();
            return voice;
        }
    }
    return nullptr;
}

std::shared_ptr<SimpleAudioManager::Voice> SimpleAudioManager::PrepareVoice(Engine::AudioClip* clip,
                                                                            Channel channel, bool loop) {
    auto voice = AcquireVoice();
    // Null means that no voice was free; callers must check for it.
    if (!voice) return nullptr;
    Engine::AudioSource* source = voice->Source();
    source->SetClip(clip);
    source->SetOutputAudioMixerGroup(Group(channel));
    source->SetLoop(loop);
    return voice;
}

void SimpleAudioManager::PlayBgm(Engine::AudioClip* clip, float fadeTime, float volume) {
    // Music already held wins, and it is still held while a stop fades it out, so a request in
    // that time is ignored.
    if (bgmVoice) return;
    bgmVoice = PrepareVoice(clip, Channel::Bgm, true);
    if (!bgmVoice) return;
    bgmVoice->SetVolume(volume);
    // Started ahead of Play because the fade sets its factor to 0 before its first wait, which
    // avoids a burst at full volume.
    if (fadeTime > 0.0f) FadeInVoice(bgmVoice, fadeTime).Forget();
    bgmVoice->Source()->Play();
}

void SimpleAudioManager::PlaySe(Engine::AudioClip* clip, float volume) {
    auto voice = PrepareVoice(clip, Channel::Se, false);
    if (!voice) return;
    voice->SetVolume(volume);
    // Set after PrepareVoice, whose reset puts the default priority back.
    voice->Source()->SetPriority(SePriority);
    voice->Source()->Play();
}

Engine::Task<void> SimpleAudioManager::StopBgm(float fadeTime) {
    // A local copy, since bgmVoice may change while the fade is awaited.
    std::shared_ptr<Voice> voice = bgmVoice;
    if (!voice) co_return;
    if (fadeTime > 0.0f) {
        // A later stop (or a reuse of the voice) supersedes this fade: that one owns the stop.
        Engine::Task<bool> fadeOut = FadeOutVoice(voice, fadeTime);
        const bool completed = co_await fadeOut;
        if (!completed) co_return;
    } else {
        voice->BeginFade();  // ends a fade-out still running from an earlier stop
    }
    if (auto* source = voice->Source()) source->Stop();
    // Clears the slot only if it still holds the voice that was stopped.
    if (bgmVoice == voice) bgmVoice.reset();
}

Engine::AudioSource* SimpleAudioManager::CreateAudioSource(Engine::AudioClip* clip, Channel channel,
                                                           bool loop) {
    auto voice = PrepareVoice(clip, channel, loop);
    return voice ? voice->Source() : nullptr;
}

// Returns true when full volume is reached and false when superseded. The caller must pass a fade
// time above 0, as it is a divisor. The shared pointer keeps the voice alive across frames.
Engine::Task<bool> SimpleAudioManager::FadeInVoice(std::shared_ptr<Voice> voice, float fadeTime) {
    const std::uint64_t generation = voice->BeginFade();
    voice->SetFade(0.0f);
    const double start = Engine::Time::Get().timeAsDouble();
    for (;;) {
        Engine::Task<void> next = NextFrameAsync();
        co_await next;
        // Tested right after each wait and before any change, so a superseded fade leaves the
        // voice untouched.
        if (voice->generation() != generation) co_return false;
        const double progress = (Engine::Time::Get().timeAsDouble() - start) / fadeTime;
        if (progress >= 1.0) {
            voice->SetFade(1.0f);
            co_return true;
        }
        voice->SetFade(static_cast<float>(progress));
    }
}

Engine::Task<bool> SimpleAudioManager::FadeOutVoice(std::shared_ptr<Voice> voice, float fadeTime) {
    const std::uint64_t generation = voice->BeginFade();
    const double start = Engine::Time::Get().timeAsDouble();
    for (;;) {
        Engine::Task<void> next = NextFrameAsync();
        co_await next;
        if (voice->generation() != generation) co_return false;
        // Progress is capped at 1 so that a long frame cannot make the factor negative: 0.5
        // seconds into a 2 second fade gives 0.75.
        const double fade = 1.0 - std::min((Engine::Time::Get().timeAsDouble() - start) / fadeTime, 1.0);
        if (fade <= 0.0) {
            voice->SetFade(0.0f);
            co_return true;
        }
        voice->SetFade(static_cast<float>(fade));
    }
}

void SimpleAudioManager::CopyFrom(const Engine::Component& source, const Engine::CloneMap& map) {
    AudioManagerBase::CopyFrom(source, map);
    // Only the setting is copied, not the voices, which belong to the source's own object;
    // Initialize builds them for the copy.
    _maxSimultaneousPlayCount = static_cast<const SimpleAudioManager&>(source)._maxSimultaneousPlayCount;
}

}  // namespace OrvaneKit::Fw
