/*
 * Copies the two plain settings by value; the static_cast is unchecked, so the source must be a
 * GameAnalyticsSettings.
 */
#include "sdk/analytics/GameAnalyticsSettings.h"

namespace Sdk::Analytics {

void GameAnalyticsSettings::CopyFrom(const Engine::Component& source, const Engine::CloneMap& /*map*/) {
    const auto& other = static_cast<const GameAnalyticsSettings&>(source);
    buildName = other.buildName;
    infoLog = other.infoLog;
}

}  // namespace Sdk::Analytics
