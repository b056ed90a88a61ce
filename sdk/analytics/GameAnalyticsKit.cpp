/*
 * Holds the game-analytics service's flags, forced failures and call record in one shared object.
 * Initialize needs a settings object in the current world, while the other calls do not check that
 * it ran. Each of the three service calls consults KitFailures before it changes anything, so a
 * forced failure leaves no record. Design-event fields pass through ToText, because the recorder
 * stores text only.
 */
#include "sdk/analytics/GameAnalyticsKit.h"

#include <charconv>

#include "engine/core/World.h"
#include "sdk/analytics/GameAnalyticsSettings.h"
#include "sdk/analytics/KitFailures.h"

namespace Sdk::Analytics {

namespace {
struct State {
    CallRecorder recorder{"game_analytics"};
    KitFailures failures;
    bool initialized = false;
    bool listeners = false;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void GameAnalyticsKit::Initialize() {
    State& s = S();
    s.failures.ThrowIfSet("Initialize");
    Engine::World* world = Engine::World::TryCurrent();
    // A missing world and a world without settings end the same way, in the throw below, before
    // the flag is set or anything is recorded.
    GameAnalyticsSettings* settings = world ? world->FindObjectOfType<GameAnalyticsSettings>() : nullptr;
    if (!settings)
        throw KitError("The game-analytics service cannot start: its settings object is not in the scene");
    s.initialized = true;
    s.recorder.Record("Initialize", "", {{"build", settings->buildName}});
}

void GameAnalyticsKit::StartAdImpressionListeners() {
    S().failures.ThrowIfSet("StartAdImpressionListeners");
    // Repeated calls leave the flag set, and each one is recorded.
    S().listeners = true;
    S().recorder.Record("StartAdImpressionListeners", "", {});
}

void GameAnalyticsKit::NewDesignEvent(const std::string& eventId, const DesignFields& customFields,
                                      bool mergeFields) {
    S().failures.ThrowIfSet("NewDesignEvent");
    std::vector<std::pair<std::string, std::string>> recorded;
    recorded.reserve(customFields.size());
    // Fields are recorded in the order customFields yields them.
    for (const auto& [key, value] : customFields) recorded.emplace_back(key, ToText(value));
    (void)mergeFields;  // recorded calls keep the fields as given; merging is the service's concern
    S().recorder.Record("NewDesignEvent", eventId, std::move(recorded));
}

bool GameAnalyticsKit::isInitialized() {
    return S().initialized;
}
bool GameAnalyticsKit::adImpressionListenersStarted() {
    return S().listeners;
}
CallRecorder& GameAnalyticsKit::recorder() {
    return S().recorder;
}

// Picks the conversion by the type the variant holds. Text passes unchanged, and bool has its own
// branch because to_chars does not accept it. Numbers come out the same whatever the locale, so 42
// becomes "42".
std::string GameAnalyticsKit::ToText(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                char buf[64];
                auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
                // to_chars writes no terminating zero, so the string is built from the range it
                // filled; a failed conversion gives an empty text.
                return ec == std::errc() ? std::string(buf, end) : std::string();
            }
        },
        value);
}

void GameAnalyticsKit::SetFailure(std::string call, std::string message) {
    S().failures.Set(std::move(call), std::move(message));
}

// Afterwards isInitialized is false until Initialize succeeds again, and the recorder has lost its
// observer and output folder.
void GameAnalyticsKit::ResetForTesting() {
    State& s = S();
    s.recorder.Clear();
    s.failures.Clear();
    s.initialized = s.listeners = false;
}

}  // namespace Sdk::Analytics
