#pragma once
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace Engine {

// One key of a curve: a value at a time (seconds) with the slopes (value per second) arriving at and
// leaving it. An infinite slope holds the previous value up to the key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed float curve with cubic Hermite segments; before the first key and after the last it holds
// the end values. Keys are kept sorted by time.
class AnimationCurve {
  public:
    static constexpr float kStepTangent = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    // Straight segments between (time, value) points.
    static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
    // Values held from each time until the next (for flags).
    static AnimationCurve Steps(std::initializer_list<std::pair<float, float>> points);
    static AnimationCurve Constant(float startTime, float endTime, float value);

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
    mutable std::size_t hint_ = 0;  // segment of the latest evaluation; playback mostly moves forward
};

}  // namespace Engine
