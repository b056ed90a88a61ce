#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/analytics/CallRecorder.h"

namespace Sdk::Analytics {

// A custom field of a design event: text, number or flag ("an object").
using FieldValue = std::variant<std::string, double, std::int64_t, bool>;
// Custom fields in the order given.
using DesignFields = std::vector<std::pair<std::string, FieldValue>>;

// Stand-in for the game-analytics service. Records every call (service "game_analytics"); sends nothing
// anywhere. Initialize needs the service's settings object (GameAnalyticsSettings) active in a loaded
// scene of the current world, as the real service does. Main thread only.
class GameAnalyticsKit {
  public:
    GameAnalyticsKit() = delete;

    // Throws KitError when no settings object is in the scene.
    static void Initialize();
    static void StartAdImpressionListeners();
    static void NewDesignEvent(const std::string& eventId, const DesignFields& customFields,
                               bool mergeFields);

    static bool isInitialized();
    static bool adImpressionListenersStarted();
    static CallRecorder& recorder();
    // Text form of a field value as recorded (numbers culture-invariant, shortest round trip).
    static std::string ToText(const FieldValue& value);

    // Test hooks: "Initialize", "StartAdImpressionListeners", "NewDesignEvent" throw KitError with
    // `message` (empty clears); ResetForTesting puts the service back at its first-use state.
    static void SetFailure(std::string call, std::string message);
    static void ResetForTesting();
};

}  // namespace Sdk::Analytics
