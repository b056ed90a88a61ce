/*
 * Holds the attribution service's flags, forced failures and call record in one shared object.
 * Each of the four service calls first asks KitFailures whether it was told to fail, so a throw
 * there leaves both flags and record as they were. After that the call sets its flag, if it has
 * one, and hands its arguments to the recorder. The order of calls is not checked: StartSDK before
 * InitSDK is recorded like any other call.
 */
#include "sdk/analytics/AttributionKit.h"

#include "sdk/analytics/KitFailures.h"

namespace Sdk::Analytics {

namespace {
struct State {
    CallRecorder recorder{"attribution"};
    KitFailures failures;
    bool debug = false;
    bool initialized = false;
    bool started = false;
};
// Built on first use, so a caller running during static initialisation still gets a constructed
// state.
State& S() {
    static State state;
    return state;
}
}  // namespace

void AttributionKit::SetIsDebug(bool debug) {
    S().failures.ThrowIfSet("SetIsDebug");
    S().debug = debug;
    S().recorder.Record("SetIsDebug", "", {{"debug", debug ? "true" : "false"}});
}

void AttributionKit::InitSDK(const std::string& devKey, const std::string& appId,
                             Engine::Component* callbackObject) {
    S().failures.ThrowIfSet("InitSDK");
    S().initialized = true;
    S().recorder.Record("InitSDK", appId,
                        {{"devKeyGiven", devKey.empty() ? "false" : "true"},
                         {"callbackObject", callbackObject ? "set" : "none"}});
}

void AttributionKit::StartSDK() {
    S().failures.ThrowIfSet("StartSDK");
    S().started = true;
    S().recorder.Record("StartSDK", "", {});
}

void AttributionKit::SendEvent(const std::string& eventName, const ParameterMap& eventValues) {
    S().failures.ThrowIfSet("SendEvent");
    S().recorder.Record("SendEvent", eventName, eventValues.entries());
}

bool AttributionKit::isDebug() {
    return S().debug;
}
bool AttributionKit::isInitialized() {
    return S().initialized;
}
bool AttributionKit::isStarted() {
    return S().started;
}
CallRecorder& AttributionKit::recorder() {
    return S().recorder;
}

void AttributionKit::SetFailure(std::string call, std::string message) {
    S().failures.Set(std::move(call), std::move(message));
}

// Clearing the recorder also drops its observer and output folder, so a test that needs them must
// set them again afterwards.
void AttributionKit::ResetForTesting() {
    State& s = S();
    s.recorder.Clear();
    s.failures.Clear();
    s.debug = s.initialized = s.started = false;
}

}  // namespace Sdk::Analytics
