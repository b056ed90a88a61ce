#pragma once
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace OrvaneKit::Fw {

class Context;

// The base of every service manager. The manager registry creates managers from the project
// settings' templates, calls GetInstanceTypes, then Initialize, then GetName, and files the manager
// under each returned type (exact types only: no lookup by base type).
class ManagerBase : public Engine::Component {
  public:
    // Every type under which the registry files this manager, in order; a new list on every call.
    virtual std::vector<std::type_index> GetInstanceTypes() = 0;
    // One-time set-up with the context that creates the manager. Only managers earlier in the list
    // are registered at this point, and the context is not yet published.
    virtual void Initialize(Context& context) = 0;
    // The name for the manager's object; the empty text keeps the object's own name.
    virtual std::string GetName() { return {}; }
};

}  // namespace OrvaneKit::Fw
