#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;
class CloneMap;

template <class T>
constexpr std::uint32_t CallbackMaskOf();

// Which per-frame callbacks a component class overrides; computed once per AddComponent<T>, so that
// components without them are never visited per frame.
enum CallbackMask : std::uint32_t {
    kCallbackNone = 0,
    kCallbackFixedUpdate = 1u << 0,
    kCallbackUpdate = 1u << 1,
    kCallbackLateUpdate = 1u << 2,
};

// A behaviour attached to a GameObject. Callbacks run on the main thread; every dispatch point
// catches and logs what a callback throws, so an error ends that call only.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // The enabled flag of behaviours. Transforms and other always-on components ignore it.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Fires when this component is destroyed (with its object or alone).
    CancellationToken destroyCancellationToken() const { return destroyToken_.Token(); }
    CancellationToken GetCancellationTokenOnDestroy() const { return destroyToken_.Token(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    std::uint32_t callbackMask() const { return callbackMask_; }
    bool awakened() const { return awakened_; }
    bool started() const { return started_; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    // Physics and application notifications; public so that engine systems can deliver them.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Called on a fresh copy when an object is cloned: copy serialised state from `source`, remapping
    // references into the cloned subtree through `map`. The default copies nothing.
    virtual void CopyFrom(const Component& /*source*/, const CloneMap& /*map*/) {}
    // Whether this component kind ignores the enabled flag (transforms, colliders use their own).
    virtual bool AlwaysEnabled() const { return false; }

  private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend constexpr std::uint32_t CallbackMaskOf();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroying_ = false;
    bool startQueued_ = false;
    std::int64_t allIndex_ = -1;      // slot in the world's creation-order list
    int listSlot_[3] = {-1, -1, -1};  // slots in the FixedUpdate, Update, LateUpdate lists
    std::uint32_t callbackMask_ = kCallbackNone;
    std::unique_ptr<Component> (*factory_)() = nullptr;  // default construction of the same type, for clones
    CancellationTokenSource destroyToken_;
};

namespace detail {
// Derives from T so that protected overrides can be named; an override's member pointer has the type
// of the class that declares it, so an unchanged callback still has Component's type.
template <class T>
struct CallbackProbe : T {
    static constexpr std::uint32_t Mask() {
        std::uint32_t mask = kCallbackNone;
        if constexpr (!std::is_same_v<decltype(&CallbackProbe::FixedUpdate), void (Component::*)()>)
            mask |= kCallbackFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&CallbackProbe::Update), void (Component::*)()>)
            mask |= kCallbackUpdate;
        if constexpr (!std::is_same_v<decltype(&CallbackProbe::LateUpdate), void (Component::*)()>)
            mask |= kCallbackLateUpdate;
        return mask;
    }
};
}  // namespace detail

// Per-frame callbacks overridden by T (lifecycle overrides must be public or protected).
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    if constexpr (std::is_final_v<T>) {
        std::uint32_t mask = kCallbackNone;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= kCallbackFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallbackUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= kCallbackLateUpdate;
        return mask;
    } else {
        return detail::CallbackProbe<T>::Mask();
    }
}

}  // namespace Engine
