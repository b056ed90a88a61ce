/*
 * Keeps a playback time that Update moves forward while playing_ is set and that Stop returns to
 * zero. Play and Pause only switch the flags, so a paused player resumes where it was; enabling
 * may start it and disabling rewinds it.
 */
#include "engine/audio/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

void VideoPlayer::SetClip(VideoClip* clip) {
    Ref<VideoClip> next(clip);
    if (next == clip_) return;
    Stop();
    clip_ = next;
}

void VideoPlayer::SetPlaybackSpeed(float value) {
    if (!std::isnan(value)) playbackSpeed_ = std::clamp(value, 0.0f, 10.0f);
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isnan(seconds)) time_ = std::clamp(seconds, 0.0, length());
}

double VideoPlayer::length() const {
    const VideoClip* c = clip();
    return c ? c->length() : 0.0;
}

void VideoPlayer::Play() {
    if (!clip()) return;
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    const VideoClip* c = clip();
    if (!c) {
        Stop();
        return;
    }
    time_ += static_cast<double>(world().time().unscaledDeltaTime()) * playbackSpeed_;
    const double end = c->length();
    if (time_ < end) return;
    if (isLooping_) {
        // Keeps the overshoot so loops stay in step: a 10 s clip at 10.25 s goes on from 0.25 s. A
        // zero length skips fmod, which would give NaN.
        time_ = end > 0.0 ? std::fmod(time_, end) : 0.0;
    } else {
        time_ = end;
        playing_ = false;
    }
    // A listener may end this player's scene; nothing of the player is touched afterwards.
    loopPointReached.Invoke(*this);
}

// Copies settings only: the playback time, the playing and paused flags and the listeners stay the
// target's own.
void VideoPlayer::CopyFrom(const Component& source, const CloneMap&) {
    const auto* other = dynamic_cast<const VideoPlayer*>(&source);
    if (!other) return;
    clip_ = other->clip_;
    playOnAwake_ = other->playOnAwake_;
    isLooping_ = other->isLooping_;
    playbackSpeed_ = other->playbackSpeed_;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_ && clip()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

}  // namespace Engine
