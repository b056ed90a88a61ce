/*
 * Loads and unloads content scenes through the asset store as coroutines and records each finished
 * load. AddScene and RemoveScene do the actual work; LoadScene and the two reload methods combine
 * them and depend on their bool results. The record list also decides when the stand-by camera is
 * switched, and a separate set holds the keys whose load is still running. Waits on the store are
 * tied to this component's destruction, and cancellation is logged and returned as false.
 */
#include "framework/core/SceneManager.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/async/Awaiters.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/RoutineWaits.h"
#include "framework/util/AttachCancellation.h"

namespace OrvaneKit::Fw {

namespace {
constexpr int kLoadPriority = 100;

// Marks a key as loading for as long as the load's routine lives.
struct PendingLoad {
    std::shared_ptr<std::set<std::string>> keys;
    std::string key;
    PendingLoad(std::shared_ptr<std::set<std::string>> k, std::string name)
        : keys(std::move(k)), key(std::move(name)) {
        keys->insert(key);
    }
    ~PendingLoad() { keys->erase(key); }
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;
};

// A free function that uses no manager state, since the cancellation it reports comes from the
// manager's own destruction.
void LogCancellation(const Engine::OperationCanceledError& e, const std::string& what) {
    Engine::Log::Info("SceneManager: " + what + " was canceled: " + e.what());
}
}  // namespace

void SceneManager::Initialize(Context& /*context*/) {
    // Later uses test this reference before switching the camera, so a first scene without a
    // camera simply has no stand-by.
    _dummyCamera = world().FindObjectOfType<Engine::Camera>();
}

Engine::Camera* SceneManager::dummyCamera() const {
    return _dummyCamera.Get();
}

bool SceneManager::IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Points into the vector, so the result is valid only until a record is added or removed.
const SceneManager::Record* SceneManager::Find(const std::string& sceneName) const {
    for (const auto& r : loadedScenes)
        if (r.first == sceneName) return &r;
    return nullptr;
}

std::vector<std::string> SceneManager::RecordedScenes() const {
    std::vector<std::string> keys;
    for (const auto& r : loadedScenes) keys.push_back(r.first);
    return keys;
}

// A cancelled refresh counts as no longer pending at once, even if its task has not completed yet.
// After a normal end the source still exists, and the completed task gives false.
bool SceneManager::environmentRefreshPending() const {
    return environmentRefresh && !environmentRefresh->IsCancellationRequested() &&
           environmentRefreshTask_.IsValid() && !environmentRefreshTask_.IsCompleted();
}

// The name is taken by value because the coroutine uses it after suspending, when a caller's
// string may be gone.
Engine::Task<bool> SceneManager::AddScene(std::string sceneName, bool isActive) {
    if (IsBlank(sceneName)) co_return false;
    Engine::World& w = world();
    // Asks the world rather than the records, so a scene loaded by other means is refused as well.
    if (w.GetSceneByName(sceneName)) co_return false;
    if (pendingLoads_->count(sceneName)) {
        Engine::Log::Warning("SceneManager: the scene '" + sceneName +
                                 "' is already being loaded; the second load is rejected",
                             this);
        co_return false;
    }
    // Declared before the load begins and kept until the coroutine ends, so a second request
    // arriving during the wait is rejected by the check above.
    PendingLoad pending(pendingLoads_, sceneName);
    auto handle =
        w.assets().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive, isActive, kLoadPriority);
    try {
        // Awaited as named tasks (see framework/services/RoutineWaits.h).
        Engine::Task<void> loaded = AttachCancellation(handle.ToTask(), GetCancellationTokenOnDestroy());
        co_await loaded;
    } catch (const Engine::OperationCanceledError& e) {
        LogCancellation(e, "the load of '" + sceneName + "'");
        co_return false;
    }
    Engine::SceneInstance instance = handle.Result();
    if (isActive && instance.scene) w.SetActiveScene(*instance.scene);
    // Recorded only after the load has completed; a cancelled load leaves no record for
    // RemoveScene to find.
    loadedScenes.emplace_back(sceneName, handle);
    co_return true;
}

Engine::Task<bool> SceneManager::RemoveScene(std::string sceneName) {
    if (IsBlank(sceneName)) co_return false;
    auto it = std::find_if(loadedScenes.begin(), loadedScenes.end(),
                           [&](const Record& r) { return r.first == sceneName; });
    if (it == loadedScenes.end()) co_return true;
    // Copied out first, because erasing the record invalidates the iterator.
    Engine::AsyncOperationHandle<Engine::SceneInstance> handle = it->second;
    // The record goes before the unload is awaited, so during the unload the key already counts as
    // not recorded, and another removal of it returns true at once.
    loadedScenes.erase(it);
    // Switched on before the unload starts, so the stand-by camera is already active when the last
    // content scene goes away.
    if (loadedScenes.empty() && _dummyCamera) _dummyCamera->gameObject().SetActive(true);
    auto unload = world().assets().UnloadSceneAsync(handle, true);
    try {
        Engine::Task<void> unloaded = AttachCancellation(unload.ToTask(), GetCancellationTokenOnDestroy());
        co_await unloaded;
    } catch (const Engine::OperationCanceledError& e) {
        LogCancellation(e, "the unload of '" + sceneName + "'");
        co_return false;
    }
    co_return true;
}

Engine::Task<bool> SceneManager::LoadScene(std::string sceneName) {
    Engine::Ref<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings)
        throw Engine::MissingReferenceError(std::string("The project settings (") +
                                            ProjectSettings::kResourcePath + ") are missing");
    // An earlier refresh waits for a scene that is about to be replaced. It is stopped before the
    // add and stays stopped even if the add fails.
    StopEnvironmentRefresh();
    Engine::Task<bool> add = AddScene(sceneName, true);
    const bool added = co_await add;
    if (!added) co_return false;

    // A copy of the keys, because RemoveScene changes the records during the loop. With A recorded
    // and B loaded, the copy is [A, B]; A is removed and B remains, so the list never becomes
    // empty and the stand-by camera is not switched on in between.
    const std::vector<std::string> keys = RecordedScenes();
    for (const auto& key : keys)
        if (key != sceneName) {
            Engine::Task<bool> remove = RemoveScene(key);
            const bool removed = co_await remove;
            (void)removed;  // the results are not used
        }

    if (settings->autoUpdateEnvironment) {
        // A new source for each refresh, because a cancelled one cannot be used again. The task is
        // kept in a member so that environmentRefreshPending can query it.
        environmentRefresh = std::make_shared<Engine::CancellationTokenSource>();
        environmentRefreshTask_ = RefreshEnvironmentWhenActive(sceneName, environmentRefresh->Token());
        environmentRefreshTask_.Forget();
    }
    if (!loadedScenes.empty() && _dummyCamera) _dummyCamera->gameObject().SetActive(false);
    co_return true;
}

// A scene that is not recorded counts as removed, so this then acts as a plain LoadScene. If the
// unload is cancelled, no load is attempted.
Engine::Task<bool> SceneManager::ReloadScene(std::string sceneName) {
    Engine::Task<bool> remove = RemoveScene(sceneName);
    const bool removed = co_await remove;
    if (!removed) co_return false;
    Engine::Task<bool> load = LoadScene(sceneName);
    const bool loaded = co_await load;
    co_return loaded;
}

// Unlike ReloadScene, this goes through AddScene and leaves the other recorded scenes loaded.
Engine::Task<bool> SceneManager::ReloadAddScene(std::string sceneName, bool isActive) {
    Engine::Task<bool> remove = RemoveScene(sceneName);
    const bool removed = co_await remove;
    if (!removed) co_return false;
    Engine::Task<bool> add = AddScene(sceneName, isActive);
    const bool added = co_await add;
    co_return added;
}

Engine::Task<void> SceneManager::waitActive(Engine::GameObject& self) {
    Engine::Ref<Engine::GameObject> target(self);
    Engine::World* w = &world();
    // Scenes are compared by name. A destroyed target also ends the wait, which keeps the
    // condition from touching a missing object; the test after the wait turns that case into a
    // cancellation.
    auto isActive = [target, w] { return !target || target->scene().name() == w->activeScene().name(); };
    Engine::Task<void> wait = WaitUntilAsync(isActive, GetCancellationTokenOnDestroy());
    co_await wait;
    if (!target) throw Engine::OperationCanceledError("The object waiting for its scene was destroyed");
}

// Only requests cancellation and keeps the source, whose state environmentRefreshPending reads.
// Before the first refresh there is no source and nothing happens.
void SceneManager::StopEnvironmentRefresh() {
    if (environmentRefresh) environmentRefresh->Cancel();
}

Engine::Task<void> SceneManager::RefreshEnvironmentWhenActive(std::string sceneName,
                                                              Engine::CancellationToken stop) {
    Engine::World* w = &world();
    // Holds its own copy of the name, since it is evaluated after the caller has moved on. Waiting
    // for this scene to be active keeps the update from running on the previous one.
    auto active = [w, sceneName] { return w->activeScene().name() == sceneName; };
    Engine::Task<void> wait = WaitUntilAsync(active, stop);
    co_await wait;
    Engine::RenderSystem::Of(*w).settings().UpdateEnvironment();
}

}  // namespace OrvaneKit::Fw
