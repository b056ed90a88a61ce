#pragma once
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace Engine::detail {

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <class T>
T TweenLerp(const T& a, const T& b, float e) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        // Shortest way round; glm's slerp also extrapolates for the overshooting curves.
        glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
        return glm::normalize(glm::slerp(a, to, e));
    } else {
        return a + (b - a) * e;
    }
}

template <class T>
T TweenSnap(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return std::round(v);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return v;  // rotations have no whole-number form
    } else {
        return glm::round(v);
    }
}

// The value of a tween from `start` to `end` at `position` seconds into a loop: exact at both ends, eased
// and snapped as the tween says in between.
template <class T>
T TweenValueAt(const TweenCore& tween, const T& start, const T& end, float position) {
    const float fraction = tween.duration > 0.0f ? position / tween.duration : 1.0f;
    if (fraction >= 1.0f) return tween.snapping ? TweenSnap(end) : end;
    if (fraction <= 0.0f) return tween.snapping ? TweenSnap(start) : start;
    const T value = TweenLerp(start, end, Evaluate(tween.ease, fraction));
    return tween.snapping ? TweenSnap(value) : value;
}

// A tween of one value between the start read through `getter` at its first update and `end`.
template <class T>
class ValueTween final : public TweenCore {
  public:
    static_assert(kTweenable<T>, "Tweens run over float, vec2, vec3, vec4 (colours) and quat");
    ValueTween(std::function<T()> get, std::function<void(T)> set, const T& to)
        : getter(std::move(get)), setter(std::move(set)), end(to) {}

    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;

  protected:
    void Startup() override { start = getter ? getter() : end; }
    void Render(float position, bool /*forward*/, bool /*callbacks*/) override {
        if (setter) setter(TweenValueAt(*this, start, end, position));
    }
};

}  // namespace Engine::detail
