#pragma once

namespace Engine {

// Easing curves of tweens. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
// The default of a new tween is OutQuad (a gentle deceleration); sequences always run linearly.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a linear fraction t in 0..1 (values outside are clamped).
float Evaluate(Ease ease, float t);

// Name of the curve ("OutQuad"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace Engine
