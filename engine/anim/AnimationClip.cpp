/*
 * Collects curves and events, and keeps the derived length and the version in step with them. The
 * adding methods go through Touch, which extends the one and raises the other. Animators hold
 * pointers into the curve vectors, so a change that skipped Touch would leave them with stale
 * bindings.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

float AnimationClip::length() const {
    return length_ >= 0.0f ? length_ : derivedLength_;
}

void AnimationClip::Touch(float time) {
    derivedLength_ = std::max(derivedLength_, time);
    ++version_;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // Must come before the moves below, which empty the curve.
    Touch(curve.endTime());
    // A second curve for the same path and property replaces the first. Binders cannot be
    // compared, so the overload below appends.
    for (auto& existing : properties_) {
        if (existing.path == path && existing.property == property) {
            existing.curve = std::move(curve);
            return;
        }
    }
    properties_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SetCurve(std::string path, FloatBinder binder, AnimationCurve curve) {
    Touch(curve.endTime());
    customs_.push_back({std::move(path), std::move(binder), std::move(curve)});
}

void AnimationClip::SetColorCurves(std::string path, ColorBinder binder, std::array<AnimationCurve, 4> rgba) {
    float end = 0.0f;
    for (const auto& c : rgba) end = std::max(end, c.endTime());
    Touch(end);
    colors_.push_back({std::move(path), std::move(binder), std::move(rgba)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    Touch(event.time);
    // upper_bound places an event after those of equal time, so they fire in the order they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace Engine
