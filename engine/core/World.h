#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Settings.h"
#include "engine/loop/System.h"
#include "engine/loop/Time.h"

namespace Engine {

class Scheduler;
class AssetStore;

// Maps source objects of a clone to their copies, so that copied references inside the cloned subtree
// point at the copies.
class CloneMap {
  public:
    void Add(const Object* source, Object* copy) { map_[source] = copy; }
    template <class T>
    T* Remap(T* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? source : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

// The running game: scenes and their objects, the per-frame callback lists, clocks, the routine
// scheduler and the engine systems. One world is current at a time (the latest constructed one).
class World {
  public:
    explicit World(Settings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();  // throws std::logic_error when no world exists
    static World* TryCurrent();

    Time& time() { return time_; }
    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }
    Scheduler& scheduler() { return *scheduler_; }
    AssetStore& assets() { return *assets_; }
    Screen& screen() { return screen_; }
    // The persistent data folder (created on first use by whoever writes there).
    const std::string& persistentDataPath() const { return persistentDataPath_; }
    void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }

    // ---- scenes ----
    Scene& firstScene() { return *scenes_.front(); }  // created with the world, never unloaded
    // A scene outside the loaded ones that holds asset prototypes: never listed, never awakened.
    Scene& prototypeScene() { return *prototypeScene_; }
    Scene& CreateScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    Scene& activeScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene);
    // Destroys the scene's objects now and removes it; the first scene cannot be unloaded. When the
    // active scene goes, the earliest loaded remaining scene becomes active.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> loadedScenes() const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // Objects created between Begin and End exist before the first of their Awakes; End delivers
    // Awake and OnEnable in creation order. Batches nest; the outermost End delivers.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Clone of a live object and its subtree (each component through its type's factory + CopyFrom).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);

    // ---- lookups across the loaded scenes, in creation order ----
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : allComponents_) {
            if (!c || !Visible(*c, includeInactive)) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : allComponents_) {
            if (!c || !Visible(*c, includeInactive)) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // ---- systems ----
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* s = GetSystem<T>()) return *s;
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }

    // ---- frame loop ----
    // One frame whose unscaled delta is `unscaledDelta` seconds, through every phase in order.
    void RunFrame(float unscaledDelta);
    int frameLoopPhase() const { return phase_; }
    // Per-frame streams after the components' Update (phase 6); the callback list runs in order added.
    using FrameHook = std::function<void()>;
    std::uint64_t AddUpdateHook(FrameHook hook);
    void RemoveUpdateHook(std::uint64_t id);
    // Expires when the world is destroyed: lets late subscriptions know not to reach back.
    std::weak_ptr<void> aliveToken() const { return aliveToken_; }
    bool rendering() const { return rendering_; }
    void SetRendering(bool value) { rendering_ = value; }

    // ---- application notifications, delivered to every component of the loaded scenes ----
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    // Delivers OnApplicationQuit once; the process may then end.
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasFocus() const { return focused_; }
    bool isPaused() const { return paused_; }

    // ---- destruction (Object::Destroy forwards here) ----
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void ProcessDestroyQueue();
    // Destroys now every object created with an instance id of at least `firstId` (a failed build).
    void DestroyObjectsCreatedSince(std::uint64_t firstId);

    // Runs `fn` as a dispatch point: anything it throws is logged (with `context` named) and swallowed.
    static void Dispatch(const char* what, const Object* context, const std::function<void()>& fn);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static World*& CurrentSlot();
    GameObject& NewGameObject(std::string name, Scene* scene);
    void RegisterComponent(Component& component);
    void Awaken(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void OnActiveChanged(GameObject& go);
    void DestroyGameObject(GameObject& go);
    void DestroyComponent(Component& component);
    void ReleaseComponent(Component& component);
    void AddSystem(std::type_index type, std::unique_ptr<System> system);
    bool Visible(const Component& c, bool includeInactive) const;
    void RunStarts();
    void RunList(int which, const char* what);
    void AddToList(int which, Component& c);
    void RemoveFromList(int which, Component& c);
    void MarkSubtree(GameObject& root, std::vector<GameObject*>& out);
    void DestroyRoots(Scene& scene);
    template <class F>
    void ForEachSystem(const char* what, F&& f);
    void CompactLists();

    Settings settings_;
    Time time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<AssetStore> assets_;
    Screen screen_;
    std::string persistentDataPath_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> prototypeScene_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> allComponents_;  // creation order; nullptr once destroyed
    std::vector<Component*> lists_[3];       // FixedUpdate, Update, LateUpdate; nullptr where removed
    std::size_t listHoles_[3] = {0, 0, 0};
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> batchPending_;
    int batchDepth_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
    std::unordered_map<std::type_index, System*> systemIndex_;
    std::vector<System*> ordered_;  // systems_ by order(), rebuilt at the start of a walk when dirty
    bool systemsDirty_ = false;
    std::vector<std::pair<std::uint64_t, FrameHook>> updateHooks_;
    std::uint64_t nextHookId_ = 1;
    std::size_t deadComponents_ = 0;
    int phase_ = 0;
    bool rendering_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool tearingDown_ = false;
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

}  // namespace Engine
