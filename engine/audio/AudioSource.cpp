/*
 * Keeps the main thread's list of voices and turns calls on the source into commands for the
 * device. StartVoice adds an entry under the id the audio system returns, later commands address
 * the voice by that id, and OnVoiceStatus writes reported positions back and drops ended voices.
 * At most one entry is not a one-shot, because Play and SetClip remove the old main voice first.
 * Changes to volume, pitch, loop, mute or group are only stored; running voices get them in
 * RefreshVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// Looked up on first use and then kept, so later calls skip the search through the world.
AudioSystem& AudioSource::Audio() {
    if (!system_) system_ = &AudioSystem::Get(world());
    return *system_;
}

void AudioSource::SetClip(AudioClip* clip) {
    Ref<AudioClip> next(clip);
    // Setting the current clip again returns here, so it does not interrupt playback or lose a
    // stored start time.
    if (next == clip_) return;
    if (Voice* main = MainVoice()) {
        Audio().StopVoice(main->id);
        // The entry goes at once instead of waiting for the device's ended report; when that
        // report arrives, OnVoiceStatus finds no such id and ignores it.
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    }
    clip_ = next;
    startTime_ = 0.0;
}

void AudioSource::SetVolume(float value) {
    if (!std::isnan(value)) volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    if (!std::isnan(value)) pitch_ = std::clamp(value, 0.0f, 3.0f);
}

void AudioSource::SetPriority(int value) {
    priority_ = std::clamp(value, 0, 256);
}

AudioSource::Voice* AudioSource::MainVoice() {
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    for (const auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

float AudioSource::time() const {
    // Frames divided by the clip's own rate: 22050 frames at 44100 Hz is 0.5 s. The value is as
    // fresh as the last report or seek.
    if (const Voice* main = MainVoice()) return static_cast<float>(main->position / main->frequency);
    return static_cast<float>(startTime_);
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    const AudioClip* c = clip();
    const double t =
        std::clamp(static_cast<double>(seconds), 0.0, c ? static_cast<double>(c->length()) : 0.0);
    // A live main voice is moved in place, and its stored position is set too, so time() is right
    // before the device reports back. Otherwise the time waits in `startTime_` for the next Play.
    if (Voice* main = MainVoice()) {
        main->position =
            std::round(t * main->frequency);  // whole frames: 0.9f s is frame 43200, not 43199.99
        VoiceCommand cmd;
        cmd.kind = VoiceCommand::Kind::Seek;
        cmd.voice = main->id;
        cmd.position = main->position;
        Audio().Send(std::move(cmd));
    } else {
        startTime_ = t;
    }
}

bool AudioSource::isPlaying() const {
    // One-shots count as well, so this can be true when the main voice is paused or absent.
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source", IsAlive() ? this : nullptr);
    return false;
}

// With no group set, the level comes from the audio system's MasterGain().
float AudioSource::BaseGain() {
    if (mute_) return 0.0f;
    const AudioMixerGroup* g = group_.Get();
    return volume_ * (g ? g->EffectiveGain() : Audio().MasterGain());
}

void AudioSource::StartVoice(AudioClip& clip, double startSeconds, bool oneShot, float volumeScale) {
    const auto& pcm = clip.pcm();
    const double position =
        std::clamp(std::round(startSeconds * pcm->frequency), 0.0, static_cast<double>(pcm->frames));
    const float gain = BaseGain() * volumeScale;
    const bool loop = !oneShot && loop_;
    const VoiceId id = Audio().StartVoice(*this, pcm, position, gain, pitch_, loop);
    // Records the gain, pitch and loop flag just sent, so RefreshVoices stays quiet until one of
    // them changes.
    voices_.push_back({id, oneShot, false, volumeScale, position, pcm->frequency, gain, pitch_, loop});
}

void AudioSource::Play() {
    AudioClip* c = clip();
    if (!c) return;
    if (!CanPlay()) return;
    if (paused_ && MainVoice()) {
        UnPause();
        return;
    }
    if (Voice* main = MainVoice()) {
        Audio().StopVoice(main->id);
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    }
    paused_ = false;
    // The stored start time is used once; clearing it makes the following Play begin at frame 0.
    const double start = startTime_;
    startTime_ = 0.0;
    StartVoice(*c, start, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip", IsAlive() ? this : nullptr);
        return;
    }
    if (!CanPlay()) return;
    // std::clamp would let NaN through, so it is turned into a silent 0 first.
    StartVoice(*clip, 0.0, true, std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    // A source with no voices never asks for the audio system here, which matters because
    // OnDisable and OnDestroy both call Stop.
    if (!voices_.empty()) {
        AudioSystem& audio = Audio();
        for (const Voice& v : voices_) audio.StopVoice(v.id);
        voices_.clear();
    }
    paused_ = false;
    startTime_ = 0.0;
}

void AudioSource::Pause() {
    paused_ = true;
    for (Voice& v : voices_) {
        // Checked per voice, because a one-shot started after an earlier Pause runs while
        // `paused_` is still true.
        if (v.paused) continue;
        v.paused = true;
        VoiceCommand cmd;
        cmd.kind = VoiceCommand::Kind::Pause;
        cmd.voice = v.id;
        Audio().Send(std::move(cmd));
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    for (Voice& v : voices_) {
        if (!v.paused) continue;
        v.paused = false;
        VoiceCommand cmd;
        cmd.kind = VoiceCommand::Kind::Resume;
        cmd.voice = v.id;
        Audio().Send(std::move(cmd));
    }
}

void AudioSource::OnVoiceStatus(VoiceId id, double position, bool ended) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != id) continue;
        if (ended) {
            // Erasing invalidates `it`, so the loop must not go on; the return below ends it.
            voices_.erase(it);
            if (voices_.empty()) paused_ = false;
        } else {
            it->position = position;
        }
        return;
    }
}

void AudioSource::RefreshVoices() {
    if (voices_.empty()) return;
    const float base = BaseGain();
    for (Voice& v : voices_) {
        const float gain = base * v.volumeScale;
        const bool loop = !v.oneShot && loop_;
        // Exact comparison with the last values sent keeps unchanged voices from sending a command
        // on each refresh. With base 0.5 and a one-shot scale of 0.5 the gain is 0.25, sent once.
        if (gain == v.sentGain && pitch_ == v.sentPitch && loop == v.sentLoop) continue;
        v.sentGain = gain, v.sentPitch = pitch_, v.sentLoop = loop;
        VoiceCommand cmd;
        cmd.kind = VoiceCommand::Kind::Params;
        cmd.voice = v.id;
        cmd.gain = gain;
        cmd.pitch = pitch_;
        cmd.loop = loop;
        Audio().Send(std::move(cmd));
    }
}

// Copies settings only. Voices, the start time and the pause state stay behind, so copying does
// not carry over playback. The clip and group references are taken as they are, not looked up in
// the clone map.
void AudioSource::CopyFrom(const Component& source, const CloneMap&) {
    const auto* other = dynamic_cast<const AudioSource*>(&source);
    if (!other) return;
    clip_ = other->clip_;
    volume_ = other->volume_;
    pitch_ = other->pitch_;
    loop_ = other->loop_;
    playOnAwake_ = other->playOnAwake_;
    mute_ = other->mute_;
    priority_ = other->priority_;
    group_ = other->group_;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip()) Play();
}

// Voices are dropped rather than paused, so enabling the source again cannot resume them.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Engine
