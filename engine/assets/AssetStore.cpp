/*
 * Runs keyed builders and factories as deferred operations and keeps track of what they made. A
 * request wraps its work in an operation's run function, queues it and hands back a handle, so a
 * wrong key or type shows up when the operation runs, not at the request. ProcessPending or RunNow
 * passes the operation to Run, which turns exceptions into a failed status and then completes the
 * task and callbacks. Loads share one object per key and count references, while tracked instances
 * sit in a table by address. A released handle comes back through ReleaseOperation, which picks
 * the table to update.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// What a key was registered as. The kind decides which of the builder, text or factory members is
// filled. Registering a key again replaces its entry but leaves an object already loaded under
// that key in place.
struct AssetStore::Entry {
    enum class Kind { Template, Scene, Data, Factory } kind;
    std::type_index type = std::type_index(typeid(void));
    TemplateBuilder templateBuilder;
    SceneBuilder sceneBuilder;
    std::string text;
    AssetFactory factory;
};

// The shared object behind a key's load handles. Data and factory assets are owned here; a
// template prototype is only referenced, so object() turns null if the prototype is destroyed
// elsewhere, and the next load builds it again.
struct AssetStore::Loaded {
    int refs = 0;
    std::unique_ptr<Object> asset;  // data and factory assets
    Ref<GameObject> prototype;      // templates
    Object* object() const { return asset ? asset.get() : prototype.Get(); }
};

namespace {
// The names must stay in the order of Entry::Kind, because callers pass the enum value as the
// index.
const char* KindName(int kind) {
    static const char* names[] = {"template", "scene", "data", "asset"};
    return names[kind];
}
}  // namespace

AssetStore::AssetStore(World& world) : world_(world) {}

AssetStore::~AssetStore() {
    // Operations still queued end as failed without running. Setting done also keeps a later
    // WaitForCompletion on a surviving handle from trying to run them.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& op : pending) {
        op->done = true;
        op->status = AsyncOperationStatus::Failed;
        op->error = "The asset store was destroyed";
        op->completion.Abandon();
    }
    for (auto& [key, loaded] : loaded_) {
        if (loaded->asset) loaded->asset.reset();
    }
}

void AssetStore::RegisterTemplate(const std::string& key, TemplateBuilder builder) {
    auto e = std::make_shared<Entry>();
    e->kind = Entry::Kind::Template;
    e->type = std::type_index(typeid(GameObject));
    e->templateBuilder = std::move(builder);
    entries_[key] = std::move(e);
}

void AssetStore::RegisterScene(const std::string& key, SceneBuilder builder) {
    auto e = std::make_shared<Entry>();
    e->kind = Entry::Kind::Scene;
    e->type = std::type_index(typeid(SceneInstance));
    e->sceneBuilder = std::move(builder);
    entries_[key] = std::move(e);
}

void AssetStore::RegisterData(const std::string& key, std::string text) {
    auto e = std::make_shared<Entry>();
    e->kind = Entry::Kind::Data;
    e->type = std::type_index(typeid(TextAsset));
    e->text = std::move(text);
    entries_[key] = std::move(e);
}

void AssetStore::RegisterFactory(const std::string& key, std::type_index type, AssetFactory factory) {
    auto e = std::make_shared<Entry>();
    e->kind = Entry::Kind::Factory;
    e->type = type;
    e->factory = std::move(factory);
    entries_[key] = std::move(e);
}

bool AssetStore::Contains(const std::string& key) const {
    return entries_.count(key) > 0;
}

std::vector<std::string> AssetStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, e] : entries_) keys.push_back(k);
    // The map has no defined order, so the keys are sorted to give a repeatable list.
    std::sort(keys.begin(), keys.end());
    return keys;
}

const AssetStore::Entry* AssetStore::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

Scene& AssetStore::prototypeScene() {
    return world_.prototypeScene();
}

int AssetStore::LoadedCount(const std::string& key) const {
    auto it = loaded_.find(key);
    return it == loaded_.end() ? 0 : it->second->refs;
}

// ---------------------------------------------------------------- operations

void AssetStore::Enqueue(std::shared_ptr<detail::OperationState> op) {
    op->store = this;
    // A weak link to alive_, which dies with the store. Handles check it before they follow the
    // raw store pointer.
    op->storeAlive = alive_;
    pending_.push_back(std::move(op));
}

void AssetStore::Run(detail::OperationState& op) {
    // An operation can be finished early by RunNow while ProcessPending still holds it in its
    // local list; this check keeps it from running twice.
    if (op.done) return;
    if (op.canceled) {
        op.status = AsyncOperationStatus::Failed;
        op.error = "The handle was released before the operation finished";
        op.Complete();
        return;
    }
    try {
        op.run(op);
        // A run function can fail by throwing or by setting error itself; both end in the failure
        // block below.
        if (op.error.empty()) op.status = AsyncOperationStatus::Succeeded;
    } catch (const std::exception& e) {
        op.error = e.what();
    } catch (...) {
        op.error = "unknown error";
    }
    if (!op.error.empty()) {
        op.status = AsyncOperationStatus::Failed;
        // With result and key emptied, releasing the failed handle later finds no reference or
        // instance to give back.
        op.result.Reset();
        op.value.reset();
        op.key.clear();
        Log::Error("Asset operation failed: " + op.error);
    }
    op.Complete();
}

void AssetStore::ProcessPending() {
    // A builder or callback that calls back in here returns at once instead of starting a nested
    // pass.
    if (processing_) return;
    processing_ = true;
    // The queue is taken out first, so operations requested while these run land in the fresh
    // pending_ and wait for the next call.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& op : due) Run(*op);
    processing_ = false;
}

namespace {
std::runtime_error UnknownKey(const std::string& key) {
    return std::runtime_error("Unknown asset key '" + key + "'");
}
}  // namespace

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(const std::string& key, Transform* parent,
                                                              bool instantiateInWorldSpace,
                                                              bool trackHandle) {
    return Instantiate(key, parent, instantiateInWorldSpace, trackHandle, std::nullopt);
}

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(const std::string& key,
                                                              const glm::vec3& position,
                                                              const glm::quat& rotation, Transform* parent) {
    return Instantiate(key, parent, false, true, Pose{position, rotation});
}

AsyncOperationHandle<GameObject> AssetStore::Instantiate(const std::string& key, Transform* parent,
                                                         bool instantiateInWorldSpace, bool trackHandle,
                                                         std::optional<Pose> pose) {
    auto op = std::make_shared<detail::OperationState>();
    Ref<Transform> parentRef(parent);
    // Tells a request without a parent from one whose parent was destroyed while it waited. The
    // Ref reads empty in both cases, but only the second is an error.
    const bool hadParent = parent != nullptr;
    op->run = [this, key, parentRef, hadParent, instantiateInWorldSpace, trackHandle,
               pose](detail::OperationState& o) {
        const Entry* e = Find(key);
        if (!e) throw UnknownKey(key);
        if (e->kind != Entry::Kind::Template)
            throw std::runtime_error("Asset key '" + key + "' is a " + KindName(static_cast<int>(e->kind)) +
                                     ", not a template");
        if (hadParent && !parentRef) throw std::runtime_error("The parent for '" + key + "' was destroyed");
        Transform* p = parentRef.Get();
        Scene& scene = p ? p->gameObject().scene() : world_.activeScene();
        world_.BeginBatch();
        GameObject* root = nullptr;
        // Marks the point before the build, so a failure can remove the whole partial tree,
        // including objects not yet attached to a root.
        const std::uint64_t mark = Object::NextInstanceId();
        try {
            // The builder gets no parent. The finished root is attached afterwards, so the
            // caller's world-space choice can be applied, and a requested pose is set last so that
            // attaching cannot alter it.
            root = &e->templateBuilder(scene, nullptr);
            if (p) root->transform().SetParent(p, instantiateInWorldSpace);
            // Placed before the batch ends, so Awake and OnEnable see where the object is.
            if (pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
        } catch (...) {
            // A build that fails half-way leaves nothing behind: what it made goes before it wakes.
            world_.DestroyObjectsCreatedSince(mark);
            // The batch has to be closed on the failure path too, and after the cleanup, so that
            // no half-built object wakes.
            world_.EndBatch();
            throw;
        }
        world_.EndBatch();
        o.result = Ref<Object>(root);
        // An untracked instance is not in the table, so releasing its handle leaves the object in
        // the world.
        if (trackHandle) {
            // Entries of instances destroyed elsewhere are swept out only when the table has grown
            // well past its last swept size, which keeps the cost per instantiation low. The first
            // sweep comes at 64 entries; if 40 survive it, the next waits for 2 * 40 + 64 = 144.
            if (instances_.size() >= 2 * prunedSize_ + 64) {
                std::erase_if(instances_, [](const auto& entry) { return !entry.second; });
                prunedSize_ = instances_.size();
            }
            instances_[root] = Ref<GameObject>(root);
        }
    };
    AsyncOperationHandle<GameObject> handle(op);
    Enqueue(op);
    return handle;
}

bool AssetStore::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = instances_.find(instance);
    if (it == instances_.end()) return false;
    Ref<GameObject> ref = it->second;
    // Erased before the destruction, so a second release of the same instance finds nothing and
    // returns false.
    instances_.erase(it);
    if (!ref) return false;  // gone already (its address may have been reused)
    Object::Destroy(ref.Get());
    return true;
}

AsyncOperationHandle<Object> AssetStore::LoadAssetAsyncErased(const std::string& key, std::type_index type) {
    auto op = std::make_shared<detail::OperationState>();
    op->run = [this, key, type](detail::OperationState& o) {
        const Entry* e = Find(key);
        if (!e) throw UnknownKey(key);
        if (e->kind == Entry::Kind::Scene)
            throw std::runtime_error("Asset key '" + key + "' is a scene; load it as a scene");
        // Types must match exactly, with Object as the one wildcard: a TextAsset entry can be
        // asked for as TextAsset or Object, but not as another base class.
        if (type != std::type_index(typeid(Object)) && type != e->type)
            throw std::runtime_error("Asset key '" + key + "' holds another type than the one asked for");
        auto& slot = loaded_[key];
        if (!slot) slot = std::make_shared<Loaded>();
        // Only the first load of a key builds; later ones share its object. If a first build
        // throws, the slot stays with no object and a count of 0, so the next load tries again.
        if (!slot->object()) {
            switch (e->kind) {
                case Entry::Kind::Template: {
                    GameObject& root = e->templateBuilder(world_.prototypeScene(), nullptr);
                    slot->prototype = Ref<GameObject>(&root);
                    break;
                }
                case Entry::Kind::Data:
                    slot->asset = std::make_unique<TextAsset>(e->text);
                    slot->asset->SetName(key);
                    break;
                default:
                    slot->asset = e->factory();
                    if (!slot->asset) throw std::runtime_error("The factory of '" + key + "' made nothing");
                    slot->asset->SetName(key);
                    break;
            }
        }
        // Counted only once the object exists. The key stored in the operation marks that this
        // handle holds one reference.
        ++slot->refs;
        o.result = Ref<Object>(slot->object());
        o.key = key;
    };
    AsyncOperationHandle<Object> handle(op);
    Enqueue(op);
    return handle;
}

void AssetStore::ReleaseLoaded(const std::string& key) {
    auto it = loaded_.find(key);
    if (it == loaded_.end() || it->second->refs <= 0) return;
    // After two loads the count is 2: the first release lowers it to 1 and stops here, the second
    // reaches 0 and unloads.
    if (--it->second->refs > 0) return;
    // The slot leaves the table before its object is destroyed, so a load of the same key made
    // during the destruction starts a new slot.
    auto loaded = it->second;
    loaded_.erase(it);
    if (loaded->prototype) world_.DestroyNow(loaded->prototype.Get());
    loaded->asset.reset();
}

AsyncOperationHandle<SceneInstance> AssetStore::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                               bool activateOnLoad, int /*priority*/) {
    auto op = std::make_shared<detail::OperationState>();
    op->run = [this, key, mode, activateOnLoad](detail::OperationState& o) {
        const Entry* e = Find(key);
        if (!e) throw UnknownKey(key);
        if (e->kind != Entry::Kind::Scene) throw std::runtime_error("Asset key '" + key + "' is not a scene");
        // Single mode unloads the other scenes but spares the world's first scene. The key and
        // kind were checked above, so a bad request unloads nothing.
        if (mode == LoadSceneMode::Single) {
            const auto scenes = world_.loadedScenes();
            // Held as Refs and tested one by one, because unloading one scene may run code that
            // unloads another.
            std::vector<Ref<Scene>> others(scenes.begin(), scenes.end());
            for (auto& s : others)
                if (s && s.Get() != &world_.firstScene()) world_.UnloadScene(*s);
        }
        Scene& scene = world_.CreateScene(key);
        world_.BeginBatch();
        try {
            e->sceneBuilder(scene);
        } catch (...) {
            // A failed build wakes nothing: the scene goes before the batch ends.
            world_.UnloadScene(scene);
            world_.EndBatch();
            throw;
        }
        // Done before the batch ends, so objects waking in EndBatch already find this scene
        // active.
        if (activateOnLoad) world_.SetActiveScene(scene);
        world_.EndBatch();
        // The scene travels in value, with result and key left empty, so releasing the handle does
        // not unload it; UnloadSceneAsync does.
        o.value = std::make_shared<SceneInstance>(SceneInstance{Ref<Scene>(&scene)});
    };
    AsyncOperationHandle<SceneInstance> handle(op);
    Enqueue(op);
    return handle;
}

AsyncOperationHandle<SceneInstance> AssetStore::UnloadSceneAsync(AsyncOperationHandle<SceneInstance> target,
                                                                 bool autoReleaseHandle) {
    auto op = std::make_shared<detail::OperationState>();
    op->run = [this, target, autoReleaseHandle](detail::OperationState& o) mutable {
        if (!target.state()) throw std::runtime_error("Unload of an empty scene handle");
        // A load that is still queued is finished first, so there is a scene to unload. If it
        // fails, Result() is empty and the check below reports it.
        if (!target.IsDone()) detail::RunNow(*target.state());
        SceneInstance instance = target.Result();
        if (!instance.scene) throw std::runtime_error("Unload of a scene that is not loaded");
        o.value = std::make_shared<SceneInstance>(instance);
        world_.UnloadScene(*instance.scene);
        if (autoReleaseHandle) target.Release();
    };
    AsyncOperationHandle<SceneInstance> handle(op);
    Enqueue(op);
    return handle;
}

// ---------------------------------------------------------------- handle support

namespace detail {

void OperationState::Complete() {
    // Set before the task is resolved, so code that resumes from it already sees a finished
    // operation.
    done = true;
    if (status == AsyncOperationStatus::Succeeded) {
        completion.TrySetResult();
    } else if (canceled) {
        completion.TrySetCanceled();
    } else {
        completion.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
    }
    // Each stored callback holds a handle that shares ownership of this operation. Moving the list
    // out breaks that cycle once the callbacks have run.
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& cb : callbacks) World::Dispatch("asset operation completion", nullptr, cb);
}

void RunNow(OperationState& op) {
    if (op.done || !op.store || op.storeAlive.expired()) return;
    AssetStore& store = *op.store;
    auto& pending = store.pending_;
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.get() == &op; });
    std::shared_ptr<OperationState> keep;
    if (it != pending.end()) {
        // Keeps the operation alive through Run after the queue's share is dropped, even if a
        // callback lets go of the last handle.
        keep = *it;
        pending.erase(it);
    }
    store.Run(op);
}

void ReleaseOperation(OperationState& op) {
    if (op.released) {
        Log::Warning("An asset handle was released twice; the second release is ignored");
        return;
    }
    op.released = true;
    if (!op.done) {
        // Released before it ran: it will not take a reference or make an instance, and ends canceled.
        op.canceled = true;
        return;
    }
    if (!op.store || op.storeAlive.expired()) return;  // the store (and its world) is gone
    // The key is tested first because a loaded template's result is a GameObject too. It must give
    // back its reference, not be looked up as an instance.
    if (!op.key.empty()) {
        op.store->ReleaseLoaded(op.key);
    } else if (auto* go = dynamic_cast<GameObject*>(op.result.Get())) {
        op.store->ReleaseInstance(go);
    }
}

}  // namespace detail
}  // namespace Engine
