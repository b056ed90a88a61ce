#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Scene;
class Transform;
class World;

// A named node of a scene: a Transform plus components. Owns its components; the world owns the
// object itself. Layer is 0..31; active in hierarchy means active self and every ancestor active.
class GameObject final : public Object {
  public:
    // Creates an object in the world's active scene (or the given one). Components added afterwards get
    // Awake and OnEnable at once when the object is active, unless the world is building a batch.
    static GameObject& Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // throws std::out_of_range outside 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        std::unique_ptr<Component> (*factory)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>)
            factory = [] { return std::unique_ptr<Component>(new T()); };
        Attach(std::move(component), CallbackMaskOf<T>(), factory);
        return ref;
    }

    // First component of type T (exact or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsAlive() || c->destroying_) {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then the subtree depth-first in child order; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Replaces the Transform by a derived kind (a RectTransform), keeping parent, children and placement.
    template <class T>
    T& ReplaceTransform() {
        auto replacement = std::make_unique<T>();
        T& ref = *replacement;
        replacement->factory_ = [] { return std::unique_ptr<Component>(new T()); };
        SwapTransform(std::move(replacement));
        return ref;
    }

  private:
    friend class World;
    friend class Transform;
    friend class Scene;
    GameObject(World& world, Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint32_t mask,
                std::unique_ptr<Component> (*factory)());
    void SwapTransform(std::unique_ptr<Transform> replacement);
    void UpdateActiveInHierarchy();
    void MoveToScene(Scene& scene);
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::int64_t rootIndex_ = -1;  // slot in the scene's root list while a root
    bool destroying_ = false;      // its destruction has begun
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
        for (auto* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (auto* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}
}  // namespace Engine
