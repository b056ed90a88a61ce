#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerSettings.h"

namespace OrvaneKit::Fw {

// A settings file that cannot be used: not valid JSON, or a field of the wrong type. The message names
// the file and the field, never a field's value (the file holds service keys).
class ProjectSettingsError : public std::runtime_error {
  public:
    explicit ProjectSettingsError(const std::string& what) : std::runtime_error(what) {}
};

// The framework's one settings asset, a built-in resource (kResourcePath, JSON: one member per field
// below, missing members keep their defaults). Read only at run time, through Instance.
class ProjectSettings final : public Engine::Object {
  public:
    static constexpr int SerializeVersion = 2;
    static constexpr const char* kResourcePath = "data/ProjectSettings.json";

    ProjectSettings();

    // The loaded settings. Loads the resource when no live settings are cached: a missing resource
    // gives an empty result (and the next call tries again); an unusable one throws
    // ProjectSettingsError (not cached either). Once loaded, the same object for the process.
    static Engine::Ref<ProjectSettings> Instance();
    // Forgets the loaded settings so that the next Instance loads again (tests and tools).
    static void ResetInstance();
    // Settings from JSON text; `source` names the file in errors.
    static std::unique_ptr<ProjectSettings> FromJson(std::string_view text, const std::string& source);

    // Editor tooling: new settings whose manager list holds the given template identifiers.
    static std::unique_ptr<ProjectSettings> CreateWithManagers(const std::vector<std::string>& assetGUIDs);
    // Appends a manager entry for each identifier not yet in the list (ordinal comparison), in order.
    // A null sequence adds nothing.
    void AddManagers(const std::vector<std::string>* assetGUIDs);

    // Ad-unit identifiers of the Android fields, one getter per ad format.
    const std::string& MaxSdkBannerAdUnitId() const { return maxSdkBannerAdUnitIdAndroid; }
    const std::string& MaxSdkMRecAdUnitId() const { return maxSdkMRecAdUnitIdAndroid; }
    const std::string& MaxSdkInterstitialAdUnitId() const { return maxSdkInterstitialAdUnitIdAndroid; }
    const std::string& MaxSdkRewardAdUnitId() const { return maxSdkRewardAdUnitIdAndroid; }
    const std::string& MaxSdkAppOpenAdUnitId() const { return maxSdkAppOpenAdUnitIdAndroid; }

    int CurrentSerializeVersion() const { return currentSerializeVersion; }

    bool usingGameSystemLoader = false;
    std::string applicationName;
    std::string bundleId;
    std::string splashScene;   // key of the splash scene; blank means none
    std::string startupScene;  // key of the first content scene
    bool enabledLog = true;
    float logIntervalSeconds = 30.0f;  // seconds of the periodic telemetry log
    bool autoUpdateEnvironment = false;
    std::string appId;
    std::string appsFlyerSdkKey;  // a service key: never logged
    bool appsFlyerDebug = false;
    std::string maxSdkKey;  // a service key: never logged
    bool maxSdkVerboseLogging = false;
    int maxSdkRetryLimit = 5;
    int maxSdkFatalErrorLimit = 5;
    std::string maxSdkBannerAdUnitIdAndroid, maxSdkMRecAdUnitIdAndroid, maxSdkInterstitialAdUnitIdAndroid,
        maxSdkRewardAdUnitIdAndroid, maxSdkAppOpenAdUnitIdAndroid;
    std::string maxSdkBannerAdUnitIdIOS, maxSdkMRecAdUnitIdIOS, maxSdkInterstitialAdUnitIdIOS,
        maxSdkRewardAdUnitIdIOS, maxSdkAppOpenAdUnitIdIOS;
    bool isDebugConsentGeographyEEA = false;
    std::vector<std::string> ConsentTestDeviceHash;
    ManagerSettings managerSettings;
    std::string editorStartupScene;

  private:
    // Marked for the settings editor (InspectorMarkerAttribute).
    int currentSerializeVersion = SerializeVersion;
};

}  // namespace OrvaneKit::Fw
