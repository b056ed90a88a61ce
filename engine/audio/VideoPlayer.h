#pragma once
#include "engine/audio/VideoClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CallbackList.h"

namespace Engine {

// Plays a VideoClip as a timer on the unscaled clock (a video keeps real time whatever the game's
// time scale), at `playbackSpeed`. When the time reaches the clip's end, `loopPointReached` fires
// (in the player's Update): a looping player wraps around and goes on, once per loop; any other
// stops at the end. With playOnAwake the player starts whenever it is enabled; disabling stops it.
class VideoPlayer : public Component {
  public:
    // Listeners receive the player; each is a dispatch point (errors are logged, the rest still run).
    CallbackList<VideoPlayer&> loopPointReached;

    VideoClip* clip() const { return clip_.Get(); }
    void SetClip(VideoClip* clip);  // a different clip stops playback
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool value) { isLooping_ = value; }
    float playbackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float value);  // clamped to 0..10; NaN ignored
    double time() const { return time_; }
    void SetTime(double seconds);  // clamped to the clip's length; NaN ignored
    // The clip's length in seconds (0 without a clip).
    double length() const;
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // Starts (or resumes) playback; without a clip nothing happens.
    void Play();
    void Pause();
    void Stop();  // back to time 0

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Ref<VideoClip> clip_;
    bool playOnAwake_ = true;
    bool isLooping_ = false;
    float playbackSpeed_ = 1.0f;
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace Engine
