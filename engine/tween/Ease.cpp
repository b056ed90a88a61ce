/*
 * Computes easing curves and their names. Evaluate first settles everything outside the open range
 * 0..1, then picks a formula; several Out and InOut curves are built by mirroring or halving an In
 * curve, some by calling Evaluate again. No state is kept, so a result depends only on the curve
 * and t.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// The InOut form halves the curve, which would also halve its overshoot. The larger constant makes
// up for it: both InBack and InOutBack dip to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that touch 1 at t = 1/d, 2/d, 2.5/d and 1. Since n = d * d,
// the first reaches exactly 1 at 1/d. Each later one is shifted to its own midpoint, where it dips
// to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// Both halves give 0.5 at t = 0.5, so the curve has no jump. For n = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float InOutPow(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2.0f * t, n);
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The negated test catches NaN, for which every comparison is false. Returning the ends
    // directly also keeps them exact: the OutElastic formula alone gives about 1.0005 at t = 1.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        // The exponential curves are rescaled so that they meet 0 and 1 exactly at the ends.
        case Ease::InExpo:
            // The constant is 2^-10, the raw curve's value at t = 0. Subtracting it gives 0 there,
            // and the division brings the end back to 1.
            return (std::exp2(10.0f * (t - 1.0f)) - 0.0009765625f) / (1.0f - 0.0009765625f);
        case Ease::OutExpo:
            return 1.0f - Evaluate(Ease::InExpo, 1.0f - t);
        case Ease::InOutExpo:
            // Each half stretches its part of t to 0..1 and scales the result by 0.5. At t = 0.75
            // the second half evaluates OutExpo at 0.5 and adds 0.5.
            return t < 0.5f ? 0.5f * Evaluate(Ease::InExpo, 2.0f * t)
                            : 0.5f + 0.5f * Evaluate(Ease::OutExpo, 2.0f * t - 1.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * Evaluate(Ease::InCirc, 2.0f * t)
                            : 0.5f + 0.5f * Evaluate(Ease::OutCirc, 2.0f * t - 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            // The sine has a period of 0.3 and its amplitude grows from 2^-10 to 1, so the swings
            // widen towards the end. It is the mirror of OutElastic: 1 - OutElastic(1 - t).
            return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * Evaluate(Ease::InElastic, 2.0f * t)
                            : 0.5f + 0.5f * Evaluate(Ease::OutElastic, 2.0f * t - 1.0f);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    // Reached only for a value that is not a listed curve, which then runs linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's numeric value, so the names must stay in the order of Ease; a curve
    // inserted in one place only would shift every later name.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const int i = static_cast<int>(ease);
    // A value cast from outside the enum, negative or too large, gives "Unknown" and does not
    // index past the table.
    return i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[i] : "Unknown";
}

}  // namespace Engine
