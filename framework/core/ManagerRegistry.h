#pragma once
#include <typeindex>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/ManagerSettings.h"

namespace OrvaneKit::Fw {

class Context;

// Creates the managers of the settings and maps types to them. Filled only by CreateManagers; the
// managers stay registered for the life of the process.
class ManagerRegistry {
  public:
    ManagerRegistry() = default;

    // For each entry of `settings` in list order (empty entries skipped): instantiates the template
    // under `parent` (local placement) and waits for it, then GetInstanceTypes, Initialize(context),
    // GetName (renaming the object when the name is not empty), and files the manager under each of
    // its types. A type filed already keeps its first manager, and an error naming the later manager's
    // object is logged. A template that fails or lacks a manager throws, as does any error of a
    // manager's own operations; the managers after it are not created.
    void CreateManagers(Context& context, Engine::Transform* parent, const ManagerSettings& settings);

    // The manager filed under exactly TManager: empty when there is none, when it was destroyed, or
    // when it is not a TManager.
    template <class TManager>
    Engine::Ref<TManager> GetManager() const {
        static_assert(std::is_base_of_v<ManagerBase, TManager>, "GetManager needs a ManagerBase type");
        auto it = managers.find(std::type_index(typeid(TManager)));
        if (it == managers.end() || !it->second) return {};
        return it->second.template As<TManager>();
    }

    // Releases every filed manager's object through the store's instance release, once per entry; the
    // map keeps its entries.
    void ReleaseAll();

    const std::unordered_map<std::type_index, Engine::Ref<ManagerBase>>& entries() const { return managers; }

  private:
    std::unordered_map<std::type_index, Engine::Ref<ManagerBase>> managers;
};

}  // namespace OrvaneKit::Fw
