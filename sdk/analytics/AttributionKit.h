#pragma once
#include <string>

#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/ParameterMap.h"

namespace Engine {
class Component;
}

namespace Sdk::Analytics {

// Stand-in for the attribution service. Records every call (service "attribution"); sends nothing
// anywhere. The developer key is never recorded, logged or kept: only whether one was given.
// Main thread only.
class AttributionKit {
  public:
    AttributionKit() = delete;

    static void SetIsDebug(bool debug);
    // `callbackObject` receives the service's callbacks; the stand-in makes none.
    static void InitSDK(const std::string& devKey, const std::string& appId,
                        Engine::Component* callbackObject);
    static void StartSDK();
    // Reads `eventValues` during the call only.
    static void SendEvent(const std::string& eventName, const ParameterMap& eventValues);

    static bool isDebug();
    static bool isInitialized();
    static bool isStarted();
    static CallRecorder& recorder();

    // Test hooks: makes `call` ("InitSDK", "StartSDK", "SendEvent", "SetIsDebug") throw KitError with
    // `message` (empty clears), and puts the service back at its first-use state.
    static void SetFailure(std::string call, std::string message);
    static void ResetForTesting();
};

}  // namespace Sdk::Analytics
