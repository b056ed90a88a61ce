#pragma once
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace OrvaneKit::Fw {

// The manager of content scenes: keyed scenes of the asset store added on top of the first scene (which
// is never unloaded). A key is also its scene's name. Loads are additive; LoadScene keeps exactly one
// content scene (the new one is loaded and made active before the others are unloaded, one after the
// other). A stand-by camera (the first active camera when the manager was initialised) runs while no
// content scene is recorded. A load of a key whose load is still pending is rejected (false, one
// warning). Scenes not loaded through this manager are never unloaded by it. Main thread only.
class SceneManager : public ManagerBase {
  public:
    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(SceneManager)}; }
    void Initialize(Context& context) override;

    // Adds `sceneName` and unloads every other recorded scene; false when the add failed.
    Engine::Task<bool> LoadScene(std::string sceneName);
    // Loads the scene additively (made active when `isActive`) and records it. False for a blank name,
    // a scene already loaded, a load of the key still pending, or cancellation (the manager destroyed).
    Engine::Task<bool> AddScene(std::string sceneName, bool isActive);
    // Unloads a recorded scene; true when nothing was to be removed or the unload finished.
    Engine::Task<bool> RemoveScene(std::string sceneName);
    Engine::Task<bool> ReloadScene(std::string sceneName);
    Engine::Task<bool> ReloadAddScene(std::string sceneName, bool isActive);
    // Completes once `self`'s scene is the active scene (tested once per frame).
    Engine::Task<void> waitActive(Engine::GameObject& self);

    Engine::Camera* dummyCamera() const;
    bool IsRecorded(const std::string& sceneName) const { return Find(sceneName) != nullptr; }
    std::vector<std::string> RecordedScenes() const;
    bool IsLoadPending(const std::string& sceneName) const { return pendingLoads_->count(sceneName) != 0; }
    // True while an environment refresh waits for its scene to become active.
    bool environmentRefreshPending() const;

  private:
    Engine::Task<void> RefreshEnvironmentWhenActive(std::string sceneName, Engine::CancellationToken stop);
    void StopEnvironmentRefresh();
    static bool IsBlank(const std::string& text);
    using Record = std::pair<std::string, Engine::AsyncOperationHandle<Engine::SceneInstance>>;
    const Record* Find(const std::string& sceneName) const;

    // Scene key -> the store's loaded-scene record, in recording order.
    std::vector<Record> loadedScenes;
    Engine::Ref<Engine::Camera> _dummyCamera;
    std::shared_ptr<Engine::CancellationTokenSource> environmentRefresh;
    Engine::Task<void> environmentRefreshTask_;
    // Keys being loaded; shared so that a load unwinding after the manager is gone touches only this.
    std::shared_ptr<std::set<std::string>> pendingLoads_ = std::make_shared<std::set<std::string>>();
};

}  // namespace OrvaneKit::Fw
