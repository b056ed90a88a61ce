/*
 * Moves an object along a spline by turning elapsed time into a normalised time and placing the
 * object there. Awake registers the component with the AnimatorSystem, whose passes call Animate.
 * Place needs a live container, so its callers test for one first.
 */
#include "engine/anim/SplineAnimate.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/SplineContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

void SplineAnimate::Awake() {
    world().GetOrAddSystem<AnimatorSystem>().Add(*this);
}

void SplineAnimate::OnEnable() {
    if (playOnAwake && container_) Restart(true);
}

float SplineAnimate::PassDuration() {
    if (method == Method::Speed) {
        SplineContainer* c = container_.Get();
        if (!c || !(maxSpeed > 0.0f)) return 0.0f;
        if (length_ < 0.0f) length_ = c->CalculateLength();
        return length_ / maxSpeed;
    }
    return duration > 0.0f ? duration : 0.0f;
}

void SplineAnimate::Play() {
    if (!container_) {
        Log::Warning("SplineAnimate has no spline container to play", this);
        return;
    }
    if (!playing_) length_ = -1.0f;  // the path may have moved or changed since the last pass
    playing_ = true;
}

void SplineAnimate::Pause() {
    playing_ = false;
}

void SplineAnimate::Restart(bool autoplay) {
    elapsed_ = 0.0f;
    normalizedTime_ = 0.0f;
    // Cleared before Play, which discards the measured length only when not already playing.
    playing_ = false;
    if (container_) Place();
    if (autoplay) Play();
}

void SplineAnimate::SetNormalizedTime(float value) {
    normalizedTime_ = value < 0.0f ? 0.0f : value;
    // Elapsed time is set to match, so the next pass continues from here: 1.5 with a 2-second pass
    // gives 3 seconds.
    elapsed_ = normalizedTime_ * PassDuration();
    if (container_) Place();
}

void SplineAnimate::Place() {
    // On a ping-pong's way back (normalised 1..2) the point runs from the end to the start.
    float t = normalizedTime_;
    if (t > 1.0f) t = 2.0f - t;
    transform().SetPosition(container_->EvaluatePosition(t));
}

void SplineAnimate::Animate(float deltaTime) {
    if (!playing_) return;
    if (!container_) {
        playing_ = false;
        return;
    }
    elapsed_ += deltaTime;
    const float pass = PassDuration();
    // A pass without duration counts as finished: Once stops at the end, the other modes hold
    // normalised time 1.
    const float raw = pass > 0.0f ? elapsed_ / pass : 1.0f;
    switch (loopMode) {
        case LoopMode::Once:
            normalizedTime_ = raw >= 1.0f ? 1.0f : raw;
            if (raw >= 1.0f) playing_ = false;
            break;
        case LoopMode::Loop:
            normalizedTime_ = pass > 0.0f ? raw - std::floor(raw) : 1.0f;
            break;
        case LoopMode::PingPong:
            // With a 2-second pass, 3 seconds elapsed give 1.5, which Place mirrors to 0.5; 5
            // seconds wrap to 0.5 on the way out.
            normalizedTime_ = pass > 0.0f ? std::fmod(raw, 2.0f) : 1.0f;
            break;
    }
    Place();
}

}  // namespace Engine
