#pragma once
#include <cstdint>

namespace OrvaneKit::Fw {

// The analytics services an event goes to; any bitwise combination. Bits above 4 have no meaning.
enum class AnalyticsTarget : std::int32_t {
    None = 0,
    AppsFlyer = 1,
    FirebaseApp = 2,
    GameAnalytics = 4,
    All = 255,
};

constexpr AnalyticsTarget operator|(AnalyticsTarget a, AnalyticsTarget b) {
    return static_cast<AnalyticsTarget>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AnalyticsTarget operator&(AnalyticsTarget a, AnalyticsTarget b) {
    return static_cast<AnalyticsTarget>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasTarget(AnalyticsTarget targets, AnalyticsTarget one) {
    return (static_cast<std::int32_t>(targets) & static_cast<std::int32_t>(one)) != 0;
}

}  // namespace OrvaneKit::Fw
