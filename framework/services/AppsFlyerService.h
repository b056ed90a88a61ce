#pragma once
#include <string>

#include "framework/services/EventData.h"

namespace Engine {
class Component;
}

namespace OrvaneKit::Fw {

// Starts the attribution service and forwards events to it. Owned by MediationManager.
class AppsFlyerService {
  public:
    AppsFlyerService() = default;

    // Reads ProjectSettings::Instance(); then sets the service's debug mode to appsFlyerDebug,
    // initialises it with the developer key appsFlyerSdkKey, the application's identifier and
    // `callbackObject` as callback receiver, and starts it. Errors of the service pass to the caller.
    void Initialize(Engine::Component& callbackObject);
    // One event with one parameter (a new map each call).
    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
    // The event with the caller's map itself, read during the call only.
    void SendEvent(const std::string& eventName, const EventData& data);

    // The identifier handed to the service: the settings' bundleId, or kDefaultAppIdentifier when blank.
    static std::string ApplicationIdentifier();
    static constexpr const char* kDefaultAppIdentifier = "com.orvane.thawlark";
};

}  // namespace OrvaneKit::Fw
