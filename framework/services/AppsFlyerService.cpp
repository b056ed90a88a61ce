/*
 * Feeds the attribution service from the project settings and passes events straight through to
 * it. The class holds no state of its own, so Initialize has to run before events are sent for the
 * service to be configured and started.
 */
#include "framework/services/AppsFlyerService.h"

#include "engine/core/Errors.h"
#include "framework/core/ProjectSettings.h"
#include "sdk/analytics/AttributionKit.h"

namespace OrvaneKit::Fw {

namespace {
// Turns missing settings into an error that names the resource path, so Initialize stops before it
// touches the service.
Engine::Ref<ProjectSettings> RequireSettings() {
    auto settings = ProjectSettings::Instance();
    if (!settings)
        throw Engine::MissingReferenceError(std::string("The project settings (") +
                                            ProjectSettings::kResourcePath + ") are missing");
    return settings;
}
}  // namespace

// Missing settings are tolerated here, unlike in Initialize. A bundleId of only spaces, tabs or
// line breaks counts as blank: " \t" gives the default identifier.
std::string AppsFlyerService::ApplicationIdentifier() {
    auto settings = ProjectSettings::Instance();
    if (settings && settings->bundleId.find_first_not_of(" \t\r\n") != std::string::npos)
        return settings->bundleId;
    return kDefaultAppIdentifier;
}

void AppsFlyerService::Initialize(Engine::Component& callbackObject) {
    auto settings = RequireSettings();
    Sdk::Analytics::AttributionKit::SetIsDebug(settings->appsFlyerDebug);
    Sdk::Analytics::AttributionKit::InitSDK(settings->appsFlyerSdkKey, ApplicationIdentifier(),
                                            &callbackObject);
    Sdk::Analytics::AttributionKit::StartSDK();
}

void AppsFlyerService::SendEvent(const std::string& eventName, const std::string& key,
                                 const std::string& value) {
    EventData data;
    data.Set(key, value);
    Sdk::Analytics::AttributionKit::SendEvent(eventName, data);
}

void AppsFlyerService::SendEvent(const std::string& eventName, const EventData& data) {
    Sdk::Analytics::AttributionKit::SendEvent(eventName, data);
}

}  // namespace OrvaneKit::Fw
