/*
 * Builds the managers one at a time, blocking on each template, and files each one by type in a
 * map that GetManager searches. Because a manager is filed before the next one is created, its
 * Initialize can look up those earlier in the list. An exception stops the loop but leaves the
 * managers already filed in the map.
 */
#include "framework/core/ManagerRegistry.h"

#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace OrvaneKit::Fw {

namespace {
constexpr const char* kDuplicateLead = "The manager '";
constexpr const char* kDuplicateClose =
    "' serves a type that an earlier manager already registered; the earlier registration stays";
}  // namespace

void ManagerRegistry::CreateManagers(Context& context, Engine::Transform* parent,
                                     const ManagerSettings& settings) {
    for (const auto& entry : settings.managers()) {
        if (!entry.RuntimeKeyIsValid()) continue;
        auto handle = entry.InstantiateComponentAsync(parent, false);
        ManagerBase* manager = handle.WaitForCompletion();
        // The status is tested before the pointer, so a failed operation reports its own error
        // rather than a missing component.
        if (handle.Status() != Engine::AsyncOperationStatus::Succeeded)
            throw std::runtime_error("The manager template '" + entry.AssetGUID() +
                                     "' could not be instantiated: " + handle.OperationException());
        if (!manager)
            throw std::runtime_error("The manager template '" + entry.AssetGUID() +
                                     "' has no manager component");

        const std::vector<std::type_index> types = manager->GetInstanceTypes();
        manager->Initialize(context);
        // Read after Initialize, so the name may depend on the set-up.
        if (!manager->GetName().empty()) manager->gameObject().SetName(manager->GetName());

        Engine::Ref<ManagerBase> ref(manager);
        for (const auto& type : types) {
            // emplace leaves an existing entry untouched. If A is filed under X and B then returns
            // X and Y, X still leads to A, Y leads to B, and one error is logged for B.
            if (!managers.emplace(type, ref).second)
                Engine::Log::Error(kDuplicateLead + manager->gameObject().name() + kDuplicateClose, manager);
        }
    }
}

void ManagerRegistry::ReleaseAll() {
    auto& store = Engine::World::Current().assets();
    for (auto& [type, manager] : managers) {
        // Managers destroyed earlier leave an empty reference and are skipped. The map is
        // unordered, so the release order is unspecified and must not be relied on.
        if (manager) store.ReleaseInstance(&manager->gameObject());
    }
}

}  // namespace OrvaneKit::Fw
