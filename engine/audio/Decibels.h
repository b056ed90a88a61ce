#pragma once
#include <algorithm>
#include <cmath>

namespace Engine::Decibels {

// The attenuation range of mixer volumes: -80 dB is silence, +20 dB the most boost.
inline constexpr float kMin = -80.0f;
inline constexpr float kMax = 20.0f;

// Linear gain of a level in dB; kMin and below give exactly 0.
inline float ToLinear(float db) {
    if (!(db > kMin)) return 0.0f;
    return std::pow(10.0f, std::min(db, kMax) / 20.0f);
}

// Level in dB of a linear gain, clamped to kMin..kMax (0 and below give kMin).
inline float FromLinear(float linear) {
    if (!(linear > 0.0f)) return kMin;
    return std::clamp(20.0f * std::log10(linear), kMin, kMax);
}

}  // namespace Engine::Decibels
