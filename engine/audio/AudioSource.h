#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioSystem;

// Plays clips through the world's AudioSystem. One main voice plays `clip` (Play, looping when
// `loop` is set); PlayOneShot adds voices that play a clip once with the source's volume, pitch and
// output group. A source with no output group plays through the master group of the main mixer.
//
// State is the main thread's view: isPlaying is true right after Play (with a clip, on an active and
// enabled source) and turns false when the device reports the end of the clip, or at Stop or Pause.
// A source stops when it is disabled or destroyed; with playOnAwake it plays `clip` whenever it is
// enabled. Main thread only.
class AudioSource : public Component {
  public:
    static constexpr int kDefaultPriority = 128;

    AudioClip* clip() const { return clip_.Get(); }
    // A different clip stops the main voice (one-shots go on).
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to 0..1; NaN ignored
    float pitch() const { return pitch_; }
    void SetPitch(float value);  // clamped to 0..3; NaN ignored
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    // 0 (most important) to 256; kept for callers that rank their voices.
    int priority() const { return priority_; }
    void SetPriority(int value);
    AudioMixerGroup* outputAudioMixerGroup() const { return group_.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }

    // Position of the main voice in seconds of its clip; when nothing plays, where the next Play starts.
    float time() const;
    void SetTime(float seconds);  // clamped to the clip's length; NaN ignored
    bool isPlaying() const;

    // Plays `clip` from the start (or from a time set while stopped); on a paused source, resumes.
    // Without a clip nothing happens; on a disabled source a warning is logged.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at `volumeScale` (0..1) x the source's volume, beside whatever plays.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id;
        bool oneShot;
        bool paused;
        float volumeScale;
        double position;  // clip frames, as last reported
        int frequency;
        float sentGain, sentPitch;
        bool sentLoop;
    };

    AudioSystem& Audio();
    bool CanPlay();
    void StartVoice(AudioClip& clip, double startSeconds, bool oneShot, float volumeScale);
    Voice* MainVoice();
    const Voice* MainVoice() const;
    float BaseGain();
    // AudioSystem side: report of the device, and the per-frame parameter refresh.
    void OnVoiceStatus(VoiceId id, double position, bool ended);
    void RefreshVoices();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    int priority_ = kDefaultPriority;
    Ref<AudioMixerGroup> group_;
    double startTime_ = 0.0;
    bool paused_ = false;
    std::vector<Voice> voices_;
    AudioSystem* system_ = nullptr;
    bool tracked_ = false;
};

}  // namespace Engine
