#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace OrvaneKit::Fw {

// A serialisable reference to a keyed object template of the asset store whose root must carry a
// TComponent. Its state is the template's key (the asset identifier). Loading or instantiating yields
// the component instead of the object: each operation is the store's own operation followed by one
// chained step that takes the component, and waiting on the returned handle waits for both. A template
// without the component completes normally with an empty result and no error text.
template <class TComponent>
class ComponentReference {
  public:
    ComponentReference() = default;
    explicit ComponentReference(std::string assetGUID) : assetGUID_(std::move(assetGUID)) {}

    const std::string& AssetGUID() const { return assetGUID_; }
    // False for an empty entry (no key).
    bool RuntimeKeyIsValid() const { return !assetGUID_.empty(); }

    // True only for a live object template (a GameObject) that carries a TComponent.
    virtual bool ValidateAsset(const Engine::Object* object) const {
        auto* go = dynamic_cast<const Engine::GameObject*>(object);
        return go && go->IsAlive() && go->GetComponent<TComponent>() != nullptr;
    }
    // Templates are found by key, never by path.
    virtual bool ValidateAsset(const std::string& /*path*/) const { return false; }
    virtual ~ComponentReference() = default;
    ComponentReference(const ComponentReference&) = default;
    ComponentReference& operator=(const ComponentReference&) = default;

    Engine::AsyncOperationHandle<TComponent> InstantiateComponentAsync(Engine::Transform* parent,
                                                                       bool instantiateInWorldSpace) const {
        return Chain(Store().InstantiateAsync(assetGUID_, parent, instantiateInWorldSpace));
    }
    Engine::AsyncOperationHandle<TComponent> InstantiateComponentAsync(const glm::vec3& position,
                                                                       const glm::quat& rotation,
                                                                       Engine::Transform* parent) const {
        return Chain(Store().InstantiateAsync(assetGUID_, position, rotation, parent));
    }
    // Loads the template itself (no instance); the result is the component on the loaded template.
    // Releasing the returned handle gives back the load's reference, once.
    Engine::AsyncOperationHandle<TComponent> LoadComponentAsync() const {
        return Chain(Store().template LoadAssetAsync<Engine::GameObject>(assetGUID_));
    }

    // Releases the component's object through the store's instance release when the result is a live
    // component, then the handle itself. A second call releases nothing (the store warns of the repeat).
    void ReleaseComponentInstance(Engine::AsyncOperationHandle<TComponent>& handle) const {
        if (!handle.state()) return;
        if (TComponent* component = handle.IsDone() ? handle.Result() : nullptr) {
            if (handle.IsValid()) Store().ReleaseInstance(&component->gameObject());
        }
        handle.Release();
    }

  private:
    static Engine::AssetStore& Store() { return Engine::World::Current().assets(); }

    // The chained step: the TComponent of the completed object operation's result (empty when the
    // object has none).
    static TComponent* OnObjectReady(const Engine::AsyncOperationHandle<Engine::GameObject>& completed) {
        Engine::GameObject* go = completed.Result();
        return go ? go->GetComponent<TComponent>() : nullptr;
    }

    // A second operation that completes right after `inner` (or when waited on), holding the
    // component. It takes over the reference a load holds, so releasing it releases the load once.
    static Engine::AsyncOperationHandle<TComponent> Chain(
        Engine::AsyncOperationHandle<Engine::GameObject> inner) {
        auto chained = std::make_shared<Engine::detail::OperationState>();
        chained->store = inner.state()->store;
        chained->storeAlive = inner.state()->storeAlive;
        // Set while the chained step runs, so the inner completion it waits for does not start it again.
        auto running = std::make_shared<bool>(false);
        std::weak_ptr<Engine::detail::OperationState> weakInner = inner.state();
        chained->run = [weakInner, running](Engine::detail::OperationState& op) {
            auto innerState = weakInner.lock();
            if (!innerState) throw std::runtime_error("The operation behind a component reference is gone");
            Engine::AsyncOperationHandle<Engine::GameObject> source(innerState);
            *running = true;
            source.WaitForCompletion();
            *running = false;
            if (source.Status() != Engine::AsyncOperationStatus::Succeeded) {
                op.error = source.OperationException();
                return;
            }
            op.result = Engine::Ref<Engine::Object>(OnObjectReady(source));
            // The load's reference moves to this operation; the inner handle is never released.
            op.key = innerState->key;
            innerState->key.clear();
        };
        inner.OnCompleted([chained, running](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
            if (chained->released && !chained->done) {
                // Given up before it finished: give back what the inner operation made or loaded.
                Engine::AsyncOperationHandle<Engine::GameObject>(done.state()).Release();
            }
            if (!chained->done && !*running) Engine::detail::RunNow(*chained);
        });
        return Engine::AsyncOperationHandle<TComponent>(chained);
    }

    std::string assetGUID_;
};

}  // namespace OrvaneKit::Fw
