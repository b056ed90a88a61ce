#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Orv::Game {

namespace detail {
// The namespace-qualified name of a type ("Orv::Game::InputManager").
std::string QualifiedTypeName(const std::type_info& type);
// Text logged before the type name when no instance can be found.
extern const char* const kSingletonMissingPrefix;
}  // namespace detail

// Base of scene components of which one live instance per type is expected. `instance()` finds it in
// the loaded scenes on first use and caches it; a destroyed cached instance reads empty, so the next
// read searches again. A newly awakened component of the type destroys the cached one (deferred, the
// component only), and is itself found by the next search.
//
// A deriving class that overrides Awake must call SingletonComponent<T>::Awake() first.
template <class T>
class SingletonComponent : public Engine::Component {
  public:
    // The cached instance, else the first active one the world's search returns, else empty (after a
    // warning naming the type; every read without an instance searches and warns again).
    static Engine::Ref<T> instance() {
        if (!singletonInstance) {
            Engine::World* world = Engine::World::TryCurrent();
            singletonInstance =
                world ? Engine::Ref<T>(world->template FindObjectOfType<T>()) : Engine::Ref<T>();
            if (!singletonInstance) Engine::Log::Warning(detail::kSingletonMissingPrefix + TypeName());
        }
        return singletonInstance;
    }

    // A new object named after the type, with a new component of the type, cached at once.
    static void CreateInstance() {
        Engine::GameObject& go = Engine::GameObject::Create(TypeName());
        T& component = go.template AddComponent<T>();
        singletonInstance = Engine::Ref<T>(&component);
        createdByCode = true;
    }

    static const std::string& TypeName() {
        static const std::string name = detail::QualifiedTypeName(typeid(T));
        return name;
    }

  protected:
    // The creation step: an earlier cached instance that is not this component is destroyed.
    void Awake() override {
        if (singletonInstance == Engine::Ref<T>(static_cast<T*>(this))) return;
        if (singletonInstance) Engine::Object::Destroy(singletonInstance.Get());
    }

    static inline Engine::Ref<T> singletonInstance;
    static inline bool createdByCode = false;
};

}  // namespace Orv::Game
