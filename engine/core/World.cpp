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
constexpr std::uint32_t kListBits[3] = {kCallbackFixedUpdate, kCallbackUpdate, kCallbackLateUpdate};
}  // namespace

World::World(Settings settings) : settings_(std::move(settings)) {
    previous_ = current;
    current = this;
    time_.SetFixedDeltaTime(settings_.fixedDeltaTime);
    time_.SetMaximumDeltaTime(settings_.maximumDeltaTime);
    time_.SetTargetFrameRate(settings_.targetFrameRate);
    scheduler_ = std::make_unique<Scheduler>(time_);
    scenes_.push_back(std::make_unique<Scene>(*this, "FirstScene", nextSceneHandle_++));
    activeScene_ = scenes_.front().get();
    prototypeScene_ = std::make_unique<Scene>(*this, "Prototypes", 0);
    assets_ = std::make_unique<AssetStore>(*this);
}

World::~World() {
    tearingDown_ = true;
    for (auto& entry : systems_) {
        System* s = entry.second.get();
        Dispatch("OnWorldDestroy", nullptr, [&] { s->OnWorldDestroy(*this); });
    }
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        for (GameObject* root : std::vector<GameObject*>((*it)->GetRootGameObjects())) {
            if (root->IsAlive()) DestroyGameObject(*root);
        }
    }
    assets_.reset();
    for (GameObject* root : std::vector<GameObject*>(prototypeScene_->GetRootGameObjects())) {
        if (root->IsAlive()) DestroyGameObject(*root);
    }
    scheduler_->Clear();
    ordered_.clear();
    while (!systems_.empty()) systems_.pop_back();
    systemIndex_.clear();
    objects_.clear();
    scenes_.clear();
    if (current == this) current = previous_;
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
    if (!scene.isLoaded() || &scene == prototypeScene_.get())
        throw std::invalid_argument("SetActiveScene needs a loaded scene");
    activeScene_ = &scene;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == scenes_.front().get()) throw std::logic_error("The first scene is never unloaded");
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) throw std::invalid_argument("UnloadScene: the scene is not loaded");
    for (GameObject* root : std::vector<GameObject*>(scene.GetRootGameObjects())) {
        if (root->IsAlive()) DestroyGameObject(*root);
    }
    scene.MarkDead();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) activeScene_ = scenes_.front().get();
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
    target.AddRoot(&go);
    go.AddComponent<Transform>();
    return go;
}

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

void World::EndBatch() {
    if (batchDepth_ == 0) throw std::logic_error("EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(batchPending_);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
}

void World::Awaken(Component& c) {
    c.awakened_ = true;
    Ref<Component> ref(&c);
    Dispatch("Awake", &c, [&] { c.Awake(); });
    if (ref && (c.enabled_ || c.AlwaysEnabled()) && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void World::AddToList(int which, Component& c) {
    c.listSlot_[which] = static_cast<int>(lists_[which].size());
    lists_[which].push_back(&c);
}

void World::RemoveFromList(int which, Component& c) {
    int slot = c.listSlot_[which];
    if (slot < 0) return;
    lists_[which][static_cast<std::size_t>(slot)] = nullptr;
    c.listSlot_[which] = -1;
    ++listHoles_[which];
}

void World::EnableComponent(Component& c) {
    if (c.enabledCalled_ || c.destroying_) return;
    c.enabledCalled_ = true;
    for (int i = 0; i < 3; ++i)
        if (c.callbackMask_ & kListBits[i]) AddToList(i, c);
    if (!c.started_ && !c.startQueued_ && !c.AlwaysEnabled()) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    Dispatch("OnEnable", &c, [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    for (int i = 0; i < 3; ++i) RemoveFromList(i, c);
    Dispatch("OnDisable", &c, [&] { c.OnDisable(); });
}

void World::OnActiveChanged(GameObject& go) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroying_ || &go.scene() == prototypeScene_.get()) continue;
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
    if (batchDepth_ > 0) std::erase(batchPending_, &c);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

void World::DestroyGameObject(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // 1. OnDisable for everything enabled, then OnDestroy for everything awakened: the whole subtree is
    // still live while these run.
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            c->destroying_ = false;
            DisableComponent(*c);
            c->destroying_ = true;
        }
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awakened_) Dispatch("OnDestroy", c, [&] { c->OnDestroy(); });
        }
    }
    // 2. Out of the hierarchy, then dead: every handle reads empty and destroy tokens fire.
    root.transform().DetachFromParent();
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            ReleaseComponent(*c);
            c->MarkDead();
        }
        go->MarkDead();
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            Component* comp = c.get();
            Dispatch("destroy token", comp, [&] { comp->destroyToken_.Cancel(); });
        }
    }
    // 3. Free.
    for (GameObject* go : subtree) objects_.erase(go);
}

void World::DestroyComponent(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject", &c);
        return;
    }
    DisableComponent(c);
    c.destroying_ = true;
    if (c.awakened_) Dispatch("OnDestroy", &c, [&] { c.OnDestroy(); });
    ReleaseComponent(c);
    c.MarkDead();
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
        UnloadScene(*scene);
    } else {
        Log::Warning("Destroy of an asset is ignored; release its handle instead", object);
    }
}

void World::ProcessDestroyQueue() {
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& r : queue) {
            if (r) DestroyNow(r.Get());
        }
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (!original.IsAlive()) throw MissingReferenceError("Instantiate of a destroyed object");
    Scene* scene = parent ? &parent->gameObject().scene() : activeScene_;
    if (scene == prototypeScene_.get() && !parent) scene = activeScene_;
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    BeginBatch();
    GameObject* rootCopy = nullptr;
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
                if (c.get() == src.transform_) continue;
                if (!c->factory_)
                    throw std::logic_error("Component on '" + src.name() +
                                           "' cannot be cloned (no default constructor)");
                auto made = c->factory_();
                Component* raw = made.get();
                go.Attach(std::move(made), c->callbackMask_, c->factory_);
                raw->enabled_ = c->enabled_;
                map.Add(c.get(), raw);
                pairs.emplace_back(c.get(), raw);
            }
            for (const Transform* child : src.transform().children())
                copy(child->gameObject(), &go.transform());
            go.activeSelf_ = src.activeSelf_;
            go.UpdateActiveInHierarchy();
            return go;
        };
        rootCopy = &copy(original, nullptr);
        rootCopy->SetName(original.name() + "(Clone)");
        for (auto& [src, dst] : pairs) dst->CopyFrom(*src, map);
        if (parent) rootCopy->transform().SetParent(parent, false);
        if (worldPositionStays) {
            rootCopy->transform().SetPosition(original.transform().position());
            rootCopy->transform().SetRotation(original.transform().rotation());
        }
    } catch (...) {
        if (rootCopy) DestroyGameObject(*rootCopy);
        EndBatch();
        throw;
    }
    EndBatch();
    return *rootCopy;
}

// ---------------------------------------------------------------- lookups

bool World::Visible(const Component& c, bool includeInactive) const {
    if (!c.IsAlive()) return false;
    const GameObject& go = c.gameObject();
    if (&go.scene() == prototypeScene_.get()) return false;
    return includeInactive || go.activeInHierarchy();
}

GameObject* World::Find(const std::string& name) const {
    for (Component* c : allComponents_) {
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
