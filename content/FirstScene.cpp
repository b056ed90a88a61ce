/*
 * Hands the store the recipes for the boot's manager objects and fills the world's first scene. A
 * template here is a lambda that takes a scene, creates one root object in it, adds the component
 * and returns the object. RegisterBootCatalogue itself creates no objects, while BuildFirstScene
 * creates its two at once, inside one batch of the world.
 */
#include "content/FirstScene.h"

#include "content/StartupPlaceholder.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/core/Context.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/GameAnalyticsService.h"
#include "framework/services/MediationManager.h"
#include "framework/services/PerformanceMonitor.h"
#include "framework/services/SimpleAudioManager.h"
#include "sdk/analytics/GameAnalyticsSettings.h"

namespace Thawlark::Content {

namespace {
using namespace OrvaneKit::Fw;

// A template whose root object `name` carries one M, set up by `configure`.
template <class M, class Configure>
void RegisterManager(Engine::AssetStore& store, const std::string& key, Configure configure) {
    // The lambda captures key and configure by value because it outlives this call; references
    // would dangle by the time it runs. The key doubles as the object's name, so changing a key
    // also renames the object.
    store.RegisterTemplate(key,
                           [key, configure](Engine::Scene& scene, Engine::Transform*) -> Engine::GameObject& {
                               auto& go = Engine::GameObject::Create(key, &scene);
                               configure(go.AddComponent<M>());
                               return go;
                           });
}
// Generic, so that the same empty step fits each manager type.
constexpr auto kNoSetUp = [](auto&) {};
}  // namespace

void RegisterBootCatalogue(Engine::AssetStore& store) {
    RegisterManager<SceneManager>(store, kSceneManagerKey, kNoSetUp);
    RegisterManager<SimpleAudioManager>(store, kSimpleAudioManagerKey, [](SimpleAudioManager& audio) {
        // The mixer is looked up through the component's own world whenever the template runs, not
        // once at registration.
        audio.SetMixer(&Engine::AudioSystem::Get(audio.world()).mainMixer());
    });
    RegisterManager<FirebaseApp>(store, kFirebaseAppKey, kNoSetUp);
    RegisterManager<MediationManager>(store, kMediationManagerKey, kNoSetUp);
    RegisterManager<PerformanceMonitor>(store, kPerformanceMonitorKey, kNoSetUp);
    // Written out because the object's name is given separately here, where RegisterManager would
    // take it from the key.
    store.RegisterTemplate(GameAnalyticsService::kTemplateAddress,
                           [](Engine::Scene& scene, Engine::Transform*) -> Engine::GameObject& {
                               auto& go = Engine::GameObject::Create("GameAnalytics", &scene);
                               go.AddComponent<Sdk::Analytics::GameAnalyticsSettings>();
                               return go;
                           });
    store.RegisterScene(kStartupPlaceholderKey, BuildStartupPlaceholderScene);
}

void BuildFirstScene(Engine::World& world) {
    Engine::Scene& first = world.firstScene();
    world.BeginBatch();
    Engine::GameObject::Create("Standby Camera", &first).AddComponent<Engine::Camera>();
    auto& system = Engine::GameObject::Create("GameSystem", &first);
    system.AddComponent<Context>();
    system.AddComponent<GameSystemScene>();
    world.EndBatch();
}

}  // namespace Thawlark::Content
