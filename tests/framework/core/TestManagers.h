/*
 * Provides small managers whose start-up writes text lines into one shared static journal, from
 * which a test can read the order of events and what each manager could see. A common base
 * supplies the type registration and the journaling Initialize, and the derived classes override
 * single hooks to claim other types, change their name or throw. The register functions put
 * factories for them into an asset store under short keys. The journal outlives a single test, so
 * it has to be cleared between tests.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/core/Context.h"
#include "framework/core/ManagerBase.h"

// Managers for the registry tests. Each Initialize writes "<object name>.Initialize" and what it can
// see through the context into a shared journal.
struct ManagerJournal {
    // An inline static member is one object for the whole program, even when several source files
    // include this header.
    inline static std::vector<std::string> lines;
};

template <class Self>
class JournalingManager : public OrvaneKit::Fw::ManagerBase {
  public:
    // Self is fixed where the base is named, so a class deriving further down still reports the
    // type given there and not its own.
    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(Self)}; }
    void Initialize(OrvaneKit::Fw::Context& context) override {
        ManagerJournal::lines.push_back(gameObject().name() + ".Initialize");
        // Runs right after the Initialize line is written, so a manager's own lines directly
        // follow it in the journal.
        Describe(context);
        ++initializeCount;
    }
    int initializeCount = 0;

  protected:
    virtual void Describe(OrvaneKit::Fw::Context&) {}
};

class AlphaManager : public JournalingManager<AlphaManager> {};

class BetaManager;
// Looks up the managers created before it.
class BetaManager : public JournalingManager<BetaManager> {
  protected:
    // Writes three lines in a fixed order. The answers depend on when the context registers
    // managers and publishes itself, so a change to that order becomes visible in the journal.
    void Describe(OrvaneKit::Fw::Context& context) override {
        ManagerJournal::lines.push_back(std::string("sees Alpha: ") +
                                        (context.GetManager<AlphaManager>() ? "yes" : "no"));
        ManagerJournal::lines.push_back(std::string("sees itself: ") +
                                        (context.GetManager<BetaManager>() ? "yes" : "no"));
        ManagerJournal::lines.push_back(std::string("published: ") +
                                        (OrvaneKit::Fw::Context::instance() ? "yes" : "no"));
    }
};

// Claims AlphaManager's type too.
class DuplicateManager : public JournalingManager<DuplicateManager> {
  public:
    // The two classes are unrelated by inheritance; only this list connects them.
    std::vector<std::type_index> GetInstanceTypes() override {
        return {typeid(AlphaManager), typeid(DuplicateManager)};
    }
};

// A base serving as a lookup type, and a manager registered under the base and then itself.
class ServiceBase : public JournalingManager<ServiceBase> {};
class ServiceManager : public ServiceBase {
  public:
    // Gives ServiceBase first and ServiceManager second. Without the override only ServiceBase
    // would be listed, because the inherited function was made for that type.
    std::vector<std::type_index> GetInstanceTypes() override {
        auto types = ServiceBase::GetInstanceTypes();
        types.emplace_back(typeid(ServiceManager));
        return types;
    }
};

class NamedManager : public JournalingManager<NamedManager> {
  public:
    // Differs from both the key "Named" and the object name "Named Object", so a test can tell
    // which of the three was used.
    std::string GetName() override { return "Renamed Manager"; }
};

class ThrowingManager : public JournalingManager<ThrowingManager> {
  public:
    // The base runs first, so the journal line and the count are already recorded when the
    // exception leaves.
    void Initialize(OrvaneKit::Fw::Context& context) override {
        JournalingManager::Initialize(context);
        throw std::runtime_error("ThrowingManager refuses to start");
    }
};

// Not a manager, so the "NoManager" template yields an object that carries none.
class PlainComponent : public Engine::Component {};

// Registers a template "<key>" whose root object "<objectName>" carries an M.
template <class M>
void RegisterManagerTemplate(Engine::AssetStore& store, const std::string& key,
                             const std::string& objectName) {
    // The name is captured by copy because the factory can run after this function has returned,
    // when the reference would dangle. The parent transform is ignored and the object is created
    // in the given scene.
    store.RegisterTemplate(key,
                           [objectName](Engine::Scene& scene, Engine::Transform*) -> Engine::GameObject& {
                               auto& go = Engine::GameObject::Create(objectName, &scene);
                               go.AddComponent<M>();
                               return go;
                           });
}

inline void RegisterAllManagerTemplates(Engine::AssetStore& store) {
    RegisterManagerTemplate<AlphaManager>(store, "Alpha", "Alpha Object");
    RegisterManagerTemplate<BetaManager>(store, "Beta", "Beta Object");
    RegisterManagerTemplate<DuplicateManager>(store, "Duplicate", "Duplicate Object");
    RegisterManagerTemplate<ServiceManager>(store, "Service", "Service Object");
    RegisterManagerTemplate<NamedManager>(store, "Named", "Named Object");
    RegisterManagerTemplate<ThrowingManager>(store, "Throwing", "Throwing Object");
    RegisterManagerTemplate<PlainComponent>(store, "NoManager", "Plain Object");
}
