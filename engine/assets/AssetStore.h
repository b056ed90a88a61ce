#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

class World;

// Text data (JSON) held as an asset.
class TextAsset final : public Object {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Builds a template's object tree and returns its root. New objects belong to `parent`'s scene, or to
// the scene the store names when there is no parent. Builders run inside a world batch, so every object
// of the tree exists before the first Awake.
using TemplateBuilder = std::function<GameObject&(Scene& scene, Transform* parent)>;
// Fills a freshly created scene.
using SceneBuilder = std::function<void(Scene& scene)>;
// Creates a plain asset (clip, sprite, ...).
using AssetFactory = std::function<std::unique_ptr<Object>()>;

enum class LoadSceneMode { Single, Additive };

// Keys to templates, scenes, data and other assets. Loads and instantiations finish at the frame loop's
// update point (or at once through WaitForCompletion); loaded assets are reference counted per key and
// unloaded when their last handle is released. An unknown key fails the operation with an error that
// names the key.
class AssetStore {
  public:
    explicit AssetStore(World& world);
    ~AssetStore();

    // ---- catalogue ----
    void RegisterTemplate(const std::string& key, TemplateBuilder builder);
    void RegisterScene(const std::string& key, SceneBuilder builder);
    void RegisterData(const std::string& key, std::string text);
    template <class T>
    void RegisterAsset(const std::string& key, std::function<std::unique_ptr<T>()> factory) {
        RegisterFactory(key, std::type_index(typeid(T)),
                        [f = std::move(factory)] { return std::unique_ptr<Object>(f()); });
    }
    bool Contains(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // ---- templates ----
    AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key, Transform* parent = nullptr,
                                                      bool instantiateInWorldSpace = false,
                                                      bool trackHandle = true);
    AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key, const glm::vec3& position,
                                                      const glm::quat& rotation, Transform* parent = nullptr);
    // Destroys an instance made by this store; false when the object is not one of its instances.
    bool ReleaseInstance(GameObject* instance);

    // ---- assets (templates load as inactive prototypes outside every scene; data as TextAsset) ----
    template <class T>
    AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        return LoadAssetAsyncErased(key, std::type_index(typeid(T))).template Cast<T>();
    }
    template <class T>
    void Release(AsyncOperationHandle<T>& handle) {
        handle.Release();
    }

    // ---- scenes ----
    AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                       LoadSceneMode mode = LoadSceneMode::Additive,
                                                       bool activateOnLoad = true, int priority = 100);
    AsyncOperationHandle<SceneInstance> UnloadSceneAsync(AsyncOperationHandle<SceneInstance> handle,
                                                         bool autoReleaseHandle = true);

    // Finishes every operation that is due (called by the frame loop at the update point).
    void ProcessPending();
    std::size_t pendingCount() const { return pending_.size(); }
    // Loaded asset count per key (tests): 0 when not loaded.
    int LoadedCount(const std::string& key) const;
    // The hidden holder of loaded template prototypes.
    Scene& prototypeScene();

  private:
    struct Entry;
    struct Loaded;
    friend struct detail::OperationState;
    friend void detail::RunNow(detail::OperationState&);
    friend void detail::ReleaseOperation(detail::OperationState&);

    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    AsyncOperationHandle<GameObject> Instantiate(const std::string& key, Transform* parent,
                                                 bool instantiateInWorldSpace, bool trackHandle,
                                                 std::optional<Pose> pose);
    void RegisterFactory(const std::string& key, std::type_index type, AssetFactory factory);
    AsyncOperationHandle<Object> LoadAssetAsyncErased(const std::string& key, std::type_index type);
    void Enqueue(std::shared_ptr<detail::OperationState> op);
    void Run(detail::OperationState& op);
    void ReleaseLoaded(const std::string& key);
    const Entry* Find(const std::string& key) const;

    World& world_;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
    std::unordered_map<std::string, std::shared_ptr<Loaded>> loaded_;
    std::unordered_map<const GameObject*, Ref<GameObject>> instances_;
    std::vector<std::shared_ptr<detail::OperationState>> pending_;
    std::unique_ptr<Scene> prototypes_;
    bool processing_ = false;
    std::size_t prunedSize_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Built-in resources: text files below the resource root (content/ of the source tree unless set),
// loaded synchronously by relative path; absent files read as empty. Tests may put text in place.
class Resources {
  public:
    static std::string LoadText(const std::string& relativePath);  // empty when absent
    static bool Exists(const std::string& relativePath);
    static std::string ResolvePath(const std::string& relativePath);
    static void SetRoot(std::string root);
    static const std::string& root();
    // In-memory replacement of a path's content (empty optional removes the override).
    static void SetOverride(const std::string& relativePath, std::optional<std::string> text);
    static void ClearOverrides();
};

}  // namespace Engine
