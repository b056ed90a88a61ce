/*
 * Owns the scenes, objects and systems of a running engine and drives components through their
 * lifecycle callbacks. New components are registered, then awakened at once, when a batch ends or
 * when their object becomes active; enabling puts them in the update lists and queues their start.
 * Destruction runs the callbacks first, then unlinks, marks handles dead, fires destroy tokens and
 * finally frees the memory. Callbacks may re-enter these methods, so flags are set ahead of calls,
 * loops work on handles or indexes, and lists take holes instead of shifting. Instantiate combines
 * these paths, building a copy inside a batch so that it wakes complete.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
World* current = nullptr;
std::vector<World*> liveWorlds;  // creation order
// The position in this array is also the index into lists_ and a component's listSlot_, so the
// order of the three must match in all of them.
constexpr std::uint32_t kListBits[3] = {kCallbackFixedUpdate, kCallbackUpdate, kCallbackLateUpdate};
}  // namespace

World::World(Settings settings) : settings_(std::move(settings)) {
    liveWorlds.push_back(this);
    current = this;
    time_.SetFixedDeltaTime(settings_.fixedDeltaTime);
    time_.SetMaximumDeltaTime(settings_.maximumDeltaTime);
    time_.SetTargetFrameRate(settings_.targetFrameRate);
    scheduler_ = std::make_unique<Scheduler>(time_);
    // This scene stays at the front of scenes_ because UnloadScene refuses it, which makes it the
    // fallback whenever the active scene is unloaded.
    scenes_.push_back(std::make_unique<Scene>(*this, "FirstScene", nextSceneHandle_++));
    activeScene_ = scenes_.front().get();
    // Held outside scenes_, so GetSceneByName and loadedScenes do not report it. Objects placed in
    // it are registered but not awakened.
    prototypeScene_ = std::make_unique<Scene>(*this, "Prototypes", 0);
    assets_ = std::make_unique<AssetStore>(*this);
}

World::~World() {
    // From here QueueDestroy destroys at once, since the destructor does not drain the queue.
    tearingDown_ = true;
    for (auto& entry : systems_) {
        System* s = entry.second.get();
        Dispatch("OnWorldDestroy", nullptr, [&] { s->OnWorldDestroy(*this); });
    }
    // Objects go while the systems, the assets and the scheduler still exist, because their
    // OnDisable and OnDestroy run here. The newest scene goes first.
    for (std::size_t i = scenes_.size(); i-- > 0;) DestroyRoots(*scenes_[i]);
    assets_.reset();
    DestroyRoots(*prototypeScene_);
    scheduler_->Clear();
    // Cleared ahead of the systems, which are then destroyed from last to first.
    ordered_.clear();
    while (!systems_.empty()) systems_.pop_back();
    systemIndex_.clear();
    objects_.clear();
    scenes_.clear();
    std::erase(liveWorlds, this);
    // The latest world still alive becomes current, whatever order worlds end in.
    if (current == this) current = liveWorlds.empty() ? nullptr : liveWorlds.back();
}

World& World::Current() {
    if (!current) throw std::logic_error("No engine world exists");
    return *current;
}

World*& World::CurrentSlot() {
    return current;
}

World* World::TryCurrent() {
    return current;
}

// Boundary around user callbacks: whatever fn throws is logged with its context and swallowed, so
// one failing component does not stop the loop or the teardown that called it.
void World::Dispatch(const char* what, const Object* context, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Log::Exception(std::string("Error in ") + what, context);
    }
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(*this, name, nextSceneHandle_++));
    return *scenes_.back();
}

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::SetActiveScene(Scene& scene) {
    // The prototype scene is refused because new objects default to the active scene, and
    // components there would not wake.
    if (!scene.isLoaded() || &scene == prototypeScene_.get())
        throw std::invalid_argument("SetActiveScene needs a loaded scene");
    activeScene_ = &scene;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == scenes_.front().get()) throw std::logic_error("The first scene is never unloaded");
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) throw std::invalid_argument("UnloadScene: the scene is not loaded");
    if (scene.unloading_) return;  // a callback of this unload asked for it again
    scene.unloading_ = true;
    // The successor is active before anything is destroyed, so objects that callbacks create meanwhile
    // land in a scene that stays.
    if (activeScene_ == &scene) activeScene_ = scenes_.front().get();
    DestroyRoots(scene);
    scene.MarkDead();
    // Searched again because callbacks run by DestroyRoots may have created or unloaded scenes,
    // which invalidates the earlier iterator.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership is taken out first, so the Scene is freed on return, when scenes_ has already
    // closed the gap.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

// ---------------------------------------------------------------- objects and components

GameObject& World::NewGameObject(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : *activeScene_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, target, std::move(name)));
    GameObject& go = *owned;
    objects_.emplace(&go, std::move(owned));
    // A new object starts as a root, matching its parentless transform: DetachFromParent looks for
    // it in the root list when it is later parented or destroyed.
    target.AddRoot(&go);
    go.AddComponent<Transform>();
    return go;
}

// Gives the component its slot in allComponents_ and decides when it wakes. One on an inactive
// object outside a batch is not queued; OnActiveChanged awakens it on activation.
void World::RegisterComponent(Component& c) {
    c.allIndex_ = static_cast<std::int64_t>(allComponents_.size());
    allComponents_.push_back(&c);
    if (&c.gameObject().scene() == prototypeScene_.get()) return;  // prototypes never wake
    if (batchDepth_ > 0) {
        batchPending_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) Awaken(c);
}

// Batches nest and the outermost end does the waking. The pending list is swapped out beforehand,
// and with the depth at 0 a component added by an Awake wakes directly instead of joining it.
void World::EndBatch() {
    if (batchDepth_ == 0) throw std::logic_error("EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(batchPending_);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        // An earlier Awake in this loop may have destroyed this component, deactivated its object,
        // or already woken it by activating the object.
        if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
}

void World::Awaken(Component& c) {
    // Set before the callback, so an Awake that toggles its object's activity does not get a
    // second Awake.
    c.awakened_ = true;
    Ref<Component> ref(&c);
    Dispatch("Awake", &c, [&] { c.Awake(); });
    // The handle is tested first because Awake may have destroyed c. enabled_ is read after the
    // callback, so a component that switches itself off in Awake gets no OnEnable.
    if (ref && (c.enabled_ || c.AlwaysEnabled()) && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void World::AddToList(int which, Component& c) {
    c.listSlot_[which] = static_cast<int>(lists_[which].size());
    lists_[which].push_back(&c);
}

// Clears the slot instead of erasing it, so the slots stored in other components stay valid.
// Removing slot 1 of [A, B, C] leaves [A, null, C] and C keeps slot 2. A slot of -1 means not
// listed.
void World::RemoveFromList(int which, Component& c) {
    int slot = c.listSlot_[which];
    if (slot < 0) return;
    lists_[which][static_cast<std::size_t>(slot)] = nullptr;
    c.listSlot_[which] = -1;
    ++listHoles_[which];
}

// Repeated calls return at once through enabledCalled_, which pairs each OnEnable with a later
// OnDisable.
void World::EnableComponent(Component& c) {
    if (c.enabledCalled_ || c.destroying_) return;
    c.enabledCalled_ = true;
    for (int i = 0; i < 3; ++i)
        if (c.callbackMask_ & kListBits[i]) AddToList(i, c);
    // A start is queued once per component, however often it is enabled again. Components that are
    // AlwaysEnabled, such as transforms, are not queued.
    if (!c.started_ && !c.startQueued_ && !c.AlwaysEnabled()) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    // Runs last, so a callback that disables c finds its flag and list slots in place to undo.
    Dispatch("OnEnable", &c, [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    // Cleared before OnDisable, so a nested disable returns at once. A start already queued stays
    // in the queue.
    c.enabledCalled_ = false;
    for (int i = 0; i < 3; ++i) RemoveFromList(i, c);
    Dispatch("OnDisable", &c, [&] { c.OnDisable(); });
}

void World::OnActiveChanged(GameObject& go) {
    // Handles are collected up front because callbacks may add or destroy components on this
    // object.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroying_ || &go.scene() == prototypeScene_.get()) continue;
        // Asked again for each component, because a callback of the previous one may have switched
        // the object's activity.
        if (go.activeInHierarchy()) {
            if (batchDepth_ > 0 && !c->awakened_) continue;  // the batch wakes it
            if (!c->awakened_) {
                Awaken(*c);
            } else if (c->enabled_ || c->AlwaysEnabled()) {
                EnableComponent(*c);
            }
        } else if (c->awakened_) {
            DisableComponent(*c);
        }
    }
}

// Drops the raw pointers to c from the world's lists and must run before c is freed. The slot in
// allComponents_ is nulled, not erased, to keep the allIndex_ of the others valid.
void World::ReleaseComponent(Component& c) {
    for (int i = 0; i < 3; ++i) RemoveFromList(i, c);
    if (c.allIndex_ >= 0) {
        allComponents_[static_cast<std::size_t>(c.allIndex_)] = nullptr;
        c.allIndex_ = -1;
        ++deadComponents_;
    }
    c.enabledCalled_ = false;
    if (c.startQueued_) {
        std::erase(pendingStarts_, &c);
        c.startQueued_ = false;
    }
    // EndBatch builds handles from these raw pointers, so a component destroyed inside the batch
    // has to leave first.
    if (batchDepth_ > 0) std::erase(batchPending_, &c);
}

void World::DestroyGameObject(GameObject& root) {
    // Re-entrant destroys (an OnDisable or OnDestroy that destroys its own object, a parent or a child)
    // find the object already marked and leave it to the destruction that is running.
    if (root.destroying_) return;
    std::vector<GameObject*> doomed;
    MarkSubtree(root, doomed);
    // 1. OnDisable for everything enabled, then OnDestroy for everything awakened, while the whole
    // subtree is still live. Objects that callbacks parent under a dying object are taken along in a
    // further round.
    std::size_t called = 0;
    // Each round covers the objects added since the last one. If callbacks on 3 objects parent a
    // new object with one child below them, doomed grows to 5 and the second round handles indexes
    // 3 and 4.
    for (int round = 0; round < 8 && called < doomed.size(); ++round) {
        const std::size_t end = doomed.size();
        for (std::size_t i = called; i < end; ++i) {
            GameObject* go = doomed[i];
            // Indexed, with the size read on each pass, because a callback may add a component and
            // reallocate the vector.
            for (std::size_t k = 0; k < go->components_.size(); ++k) {
                Component* c = go->components_[k].get();
                c->destroying_ = false;
                DisableComponent(*c);
                // From here on EnableComponent and DestroyComponent return at once for this
                // component.
                c->destroying_ = true;
            }
        }
        // A separate pass, so an OnDestroy runs after the OnDisable calls of its whole round.
        for (std::size_t i = called; i < end; ++i) {
            GameObject* go = doomed[i];
            for (std::size_t k = 0; k < go->components_.size(); ++k) {
                Component* c = go->components_[k].get();
                if (c->awakened_) Dispatch("OnDestroy", c, [&] { c->OnDestroy(); });
            }
        }
        called = end;
        // Rescans from the beginning, as a callback can attach a live object below one handled in
        // an earlier round.
        for (std::size_t i = 0; i < end; ++i)
            for (Transform* child : doomed[i]->transform().children())
                if (!child->gameObject().destroying_) MarkSubtree(child->gameObject(), doomed);
    }
    // 2. Out of the hierarchy: every dying object whose parent lives on (or that is a root, also one a
    // callback detached) leaves its parent or its scene's roots. Then dead: every handle reads empty and
    // destroy tokens fire.
    for (GameObject* go : doomed) {
        Transform* parent = go->transform().parent();
        if (!parent || !parent->gameObject().destroying_) go->transform().DetachFromParent();
    }
    for (GameObject* go : doomed) {
        for (auto& c : go->components_) {
            ReleaseComponent(*c);
            c->MarkDead();
        }
        go->MarkDead();
    }
    // Tokens fire in their own pass, when the handles of the whole subtree already read empty but
    // the components are still allocated.
    for (GameObject* go : doomed) {
        for (std::size_t k = 0; k < go->components_.size(); ++k) {
            Component* comp = go->components_[k].get();
            Dispatch("destroy token", comp, [&] { comp->destroyToken_.Cancel(); });
        }
    }
    // 3. Free.
    for (GameObject* go : doomed) objects_.erase(go);
}

// Appends parents before their children. A branch already marked is skipped, so an object enters
// the list once and is freed once.
void World::MarkSubtree(GameObject& root, std::vector<GameObject*>& out) {
    if (root.destroying_) return;
    root.destroying_ = true;
    out.push_back(&root);
    for (Transform* child : root.transform().children()) MarkSubtree(child->gameObject(), out);
}

void World::DestroyRoots(Scene& scene) {
    // Callbacks may create objects in the scene while it empties: go on until none is left.
    for (int round = 0; round < 16 && scene.rootCount() > 0; ++round) {
        const auto& roots = scene.GetRootGameObjects();
        // A snapshot is needed because destroying a root changes the scene's own list. A handle
        // reads empty if an earlier root's callbacks destroyed that object too.
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs)
            if (r) DestroyGameObject(*r);
    }
}

void World::DestroyComponent(Component& c) {
    if (c.destroying_ || c.gameObject().destroying_) return;  // already going with its object
    // Refused because the world calls transform() on its objects without a check.
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject", &c);
        return;
    }
    DisableComponent(c);
    c.destroying_ = true;
    if (c.awakened_) Dispatch("OnDestroy", &c, [&] { c.OnDestroy(); });
    ReleaseComponent(c);
    c.MarkDead();
    // Fires after MarkDead while the object's component list still owns c; erasing it from that
    // list below is what frees it.
    Dispatch("destroy token", &c, [&] { c.destroyToken_.Cancel(); });
    auto& list = c.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::QueueDestroy(Object* object) {
    if (tearingDown_) {
        DestroyNow(object);
        return;
    }
    destroyQueue_.emplace_back(object);
}

void World::DestroyNow(Object* object) {
    if (!Engine::IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(*c);
    } else if (auto* scene = dynamic_cast<Scene*>(object)) {
        // Caught here so the request is logged and ignored, where UnloadScene would throw.
        if (scene == scenes_.front().get()) {
            Log::Error("Destroy of the first scene is ignored: it is never unloaded", scene);
            return;
        }
        UnloadScene(*scene);
    } else {
        Log::Warning("Destroy of an asset is ignored; release its handle instead", object);
    }
}

// Swapping the queue out lets destroys requested by callbacks form the next pass. After 64 passes
// the remainder stays queued for the next call.
void World::ProcessDestroyQueue() {
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& r : queue) {
            // An object queued twice reads empty the second time. Dispatch keeps one failure from
            // dropping the rest of the batch.
            if (r) Dispatch("Destroy", r.Get(), [&] { DestroyNow(r.Get()); });
        }
    }
}

void World::DestroyObjectsCreatedSince(std::uint64_t firstId) {
    std::vector<Ref<GameObject>> made;
    for (auto& [go, owned] : objects_)
        if (go->GetInstanceID() >= firstId) made.emplace_back(go);
    // objects_ is keyed by pointer, so sorting by id makes the order of destruction independent of
    // addresses.
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
        return a.RawUnchecked()->GetInstanceID() < b.RawUnchecked()->GetInstanceID();
    });
    // Destroying a parent takes its children along, so later handles may already be empty.
    for (auto& r : made)
        if (r) DestroyGameObject(*r);
}

// Works in two phases: the tree of objects and components is built first, then values are copied.
// The batch holds back Awake until both are done, so callbacks see a finished copy.
GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (!original.IsAlive()) throw MissingReferenceError("Instantiate of a destroyed object");
    Scene* scene = parent ? &parent->gameObject().scene() : activeScene_;
    if (scene == prototypeScene_.get() && !parent) scene = activeScene_;
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    BeginBatch();
    GameObject* rootCopy = nullptr;
    // Taken before the first object is made, so the failure path can find everything the copy
    // created by its id.
    const std::uint64_t mark = Object::NextInstanceId();
    try {
        std::function<GameObject&(const GameObject&, Transform*)> copy =
            [&](const GameObject& src, Transform* under) -> GameObject& {
            GameObject& go = NewGameObject(src.name(), scene);
            // A derived transform (a RectTransform) is copied as its own kind.
            if (typeid(*src.transform_) != typeid(Transform) && src.transform_->factory_) {
                std::unique_ptr<Component> made = src.transform_->factory_();
                go.SwapTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
                go.transform_->factory_ = src.transform_->factory_;
            }
            if (under) go.transform().SetParent(under, false);
            go.tag_ = src.tag_;
            go.layer_ = src.layer_;
            map.Add(&src, &go);
            map.Add(&src.transform(), &go.transform());
            pairs.emplace_back(&src.transform(), &go.transform());
            for (const auto& c : src.components_) {
                // The transform came with NewGameObject and is already paired above.
                if (c.get() == src.transform_) continue;
                if (!c->factory_)
                    throw std::logic_error("Component on '" + src.name() +
                                           "' cannot be cloned (no default constructor)");
                auto made = c->factory_();
                Component* raw = made.get();
                go.Attach(std::move(made), c->callbackMask_, c->factory_);
                // Written directly, without OnEnable, because the copy is still asleep; Awaken
                // reads the flag later.
                raw->enabled_ = c->enabled_;
                map.Add(c.get(), raw);
                pairs.emplace_back(c.get(), raw);
            }
            for (const Transform* child : src.transform().children())
                copy(child->gameObject(), &go.transform());
            go.activeSelf_ = src.activeSelf_;
            // Runs OnActiveChanged at most for sleeping components here, which it leaves to the
            // batch.
            go.UpdateActiveInHierarchy();
            return go;
        };
        rootCopy = &copy(original, nullptr);
        rootCopy->SetName(original.name() + "(Clone)");
        // Waits for the whole tree, so the map already holds the copies of objects that come later
        // in it.
        for (auto& [src, dst] : pairs) dst->CopyFrom(*src, map);
        // Keeps the local values just copied, which now apply in the new parent's space.
        if (parent) rootCopy->transform().SetParent(parent, false);
        if (worldPositionStays) {
            // Matches the original's world position and rotation; the scale stays the copied local
            // one.
            rootCopy->transform().SetPosition(original.transform().position());
            rootCopy->transform().SetRotation(original.transform().rotation());
        }
    } catch (...) {
        // Nothing of a failed copy stays: what it made goes before it wakes.
        DestroyObjectsCreatedSince(mark);
        // Must follow the destruction, since ReleaseComponent removes components from
        // batchPending_ only while the batch is open.
        EndBatch();
        throw;
    }
    // The copy wakes here, or later if an enclosing batch is still open.
    EndBatch();
    return *rootCopy;
}

// ---------------------------------------------------------------- lookups

bool World::Visible(const Component& c, bool includeInactive) const {
    if (!c.IsAlive()) return false;
    const GameObject& go = c.gameObject();
    // Prototypes stay hidden even from searches that include inactive objects.
    if (&go.scene() == prototypeScene_.get()) return false;
    return includeInactive || go.activeInHierarchy();
}

GameObject* World::Find(const std::string& name) const {
    for (Component* c : allComponents_) {
        // Matching on the transform, which an object has exactly one of, considers each object
        // once. Inactive objects are not found.
        if (c && Visible(*c, false) && c == c->gameObject_->transform_ && c->gameObject().name() == name)
            return &c->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (Component* c : allComponents_) {
        if (c && Visible(*c, false) && c == c->gameObject_->transform_ && c->gameObject().CompareTag(tag))
            out.push_back(&c->gameObject());
    }
    return out;
}

}  // namespace Engine
