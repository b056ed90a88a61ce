#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/platform/PlatformServices.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/GameAnalyticsService.h"
#include "framework/services/MediationManager.h"
#include "framework/services/PerformanceMonitor.h"
#include "framework/services/SimpleAudioManager.h"
#include "framework/util/SaveStore.h"
#include "sdk/analytics/AttributionKit.h"
#include "sdk/analytics/GameAnalyticsKit.h"
#include "sdk/analytics/GameAnalyticsSettings.h"
#include "sdk/analytics/MobileAnalyticsKit.h"

namespace Fw = OrvaneKit::Fw;
namespace Sa = Sdk::Analytics;

// Registers a template "<key>" whose root object "<key>" carries an M, set up by `configure`.
template <class M, class Configure>
void RegisterTemplate(Engine::AssetStore& store, const std::string& key, Configure configure) {
    store.RegisterTemplate(key,
                           [key, configure](Engine::Scene& scene, Engine::Transform*) -> Engine::GameObject& {
                               auto& go = Engine::GameObject::Create(key, &scene);
                               configure(go.AddComponent<M>());
                               return go;
                           });
}
template <class M>
void RegisterTemplate(Engine::AssetStore& store, const std::string& key) {
    RegisterTemplate<M>(store, key, [](M&) {});
}

// The framework's manager templates under their usual keys, and the game-analytics template.
inline void RegisterServiceTemplates(Engine::AssetStore& store, bool withGameAnalyticsTemplate = true) {
    RegisterTemplate<Fw::SceneManager>(store, "SceneManager");
    RegisterTemplate<Fw::SimpleAudioManager>(store, "SimpleAudioManager", [](Fw::SimpleAudioManager& audio) {
        audio.SetMixer(&Engine::AudioSystem::Get(audio.world()).mainMixer());
    });
    RegisterTemplate<Fw::FirebaseApp>(store, "FirebaseApp");
    RegisterTemplate<Fw::MediationManager>(store, "MediationManager");
    RegisterTemplate<Fw::PerformanceMonitor>(store, "PerformanceMonitor");
    if (withGameAnalyticsTemplate) RegisterTemplate<Sa::GameAnalyticsSettings>(store, "GameAnalytics");
}

// Every static facade and stand-in back at its first-use state; settings only from overrides.
inline void ResetProcessState() {
    Engine::Resources::SetRoot("/nonexistent/thawlark-test-content");
    Engine::Resources::ClearOverrides();
    Fw::SaveStore::ResetForTesting();
    Fw::PlatformServices::UseBridge(nullptr);
    Fw::ProjectSettings::ResetInstance();
    Sa::AttributionKit::ResetForTesting();
    Sa::MobileAnalyticsKit::ResetForTesting();
    Sa::GameAnalyticsKit::ResetForTesting();
}

// Settings with `managers` (a JSON list of keys) and further JSON members (",\"enabledLog\": false").
inline void UseSettings(const std::string& managers, const std::string& extraMembers = "") {
    Engine::Resources::SetOverride(
        Fw::ProjectSettings::kResourcePath,
        R"({"managerSettings": {"_managers": )" + managers + "}" + extraMembers + "}");
}

inline const char* kAllManagers =
    R"(["SceneManager", "SimpleAudioManager", "FirebaseApp", "MediationManager", "PerformanceMonitor"])";

// Names of the recorded events of one call kind, oldest first.
inline std::vector<std::string> Names(const Sa::CallRecorder& recorder, const std::string& call) {
    std::vector<std::string> names;
    for (const auto& c : recorder.Calls(call)) names.push_back(c.name);
    return names;
}
inline std::vector<std::string> Keys(const Sa::RecordedCall& call) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : call.parameters) keys.push_back(k);
    return keys;
}

class ServicesTest : public ::testing::Test {
  protected:
    explicit ServicesTest(Engine::Testing::Harness::Options options = {}) : h(options) {
        RegisterServiceTemplates(h.assets());
    }
    void SetUp() override { ResetProcessState(); }
    void TearDown() override {
        ResetProcessState();
        Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    }

    Fw::Context& CreateContext() { return h.CreateObject("Framework").AddComponent<Fw::Context>(); }
    // The dependency check answered (on the worker) and the main thread has seen it.
    void AnswerChecks() {
        Sa::MobileAnalyticsKit::ReleaseHeldChecks();
        ASSERT_TRUE(Sa::MobileAnalyticsKit::WaitForChecks());
    }

    Engine::Testing::Harness h;
};
