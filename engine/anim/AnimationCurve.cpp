/*
 * Keeps keys in time order and interpolates between the two keys around a time. The factories
 * differ in the slopes they give the keys: Linear derives them from neighbouring points, Steps
 * makes them infinite and Constant leaves them zero. Evaluate turns these into straight, held and
 * flat segments.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    AnimationCurve curve;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Keyframe k{p[i].first, p[i].second, 0.0f, 0.0f};
        // Points that share a time keep a zero slope, which avoids dividing by zero. Points (0, 0)
        // and (2, 4) give a slope of 2 on both sides of the segment.
        if (i > 0 && p[i].first > p[i - 1].first)
            k.inTangent = (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first);
        if (i + 1 < p.size() && p[i + 1].first > p[i].first)
            k.outTangent = (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first);
        curve.AddKey(k);
    }
    return curve;
}

AnimationCurve AnimationCurve::Steps(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve curve;
    for (const auto& [t, v] : points) curve.AddKey({t, v, kStepTangent, kStepTangent});
    return curve;
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return AnimationCurve{{startTime, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
    // The insertion may have shifted the segments, so the remembered one no longer counts.
    hint_ = 0;
}

float AnimationCurve::Evaluate(float time) const {
    const std::size_t n = keys_.size();
    if (n == 0) return 0.0f;
    // The negated test also sends a NaN time to the first value. With a single key, this line and
    // the next cover every time, so at least two keys remain below.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Segment i spans keys i and i+1; start the search from the latest one.
    std::size_t i = hint_ < n - 1 ? hint_ : 0;
    // Time went backwards, as when a clip loops, so the search restarts at the first segment.
    if (time < keys_[i].time) i = 0;
    while (i + 2 < n && time >= keys_[i + 1].time) ++i;
    hint_ = i;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // A step holds a's value until b's time, where the next segment or the end value takes over.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights. Slopes are per second but s runs from 0 to 1, hence the factor span. For
    // the line (0, 0) to (2, 4) at time 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
